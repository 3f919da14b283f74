#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace Praxim {

class SkinnedMeshRenderer;

/// The meshes of one face, which share blend-shape names; the first is the one whose indices expressions name.
using FaceMeshes = std::span<const Ref<SkinnedMeshRenderer>>;

/// A named look of the face. Several may move one blend shape at once: each keeps its own share of the weight and
/// changes only that share.
class Expression {
public:
    /// How it runs: by itself after a random wait, all the time, once when asked, set from outside by lip sync,
    /// fading to a held target, or once and then staying on until it is reset.
    enum class BlendMode { Random = 0, Looping = 1, Triggered = 2, Viseme = 3, PermanentBlend = 4, UntilReset = 5 };

    /// Blend shapes that an expression moves together, by a curve over its run from 0 to 1.
    struct BlendShape {
        static void Describe(TypeBuilder<BlendShape>& type);

        /// Indices on the face's first mesh.
        std::vector<int> shapeIndexes;
        Curve curve;
        /// Scales this entry's share.
        float blendAmount = 1;
    };

    static void Describe(TypeBuilder<Expression>& type);

    const std::string& ExpressionName() const { return expressionName; }
    void SetExpressionName(std::string value) { expressionName = std::move(value); }
    /// The curve's length in seconds; for a permanent blend, the time it takes to fade.
    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    BlendMode Mode() const { return mode; }
    void SetMode(BlendMode value) { mode = value; }
    bool ResetBlendsOnRun() const { return resetBlendsOnRun; }
    void SetResetBlendsOnRun(bool value) { resetBlendsOnRun = value; }
    float MinWait() const { return minWait; }
    void SetMinWait(float value) { minWait = value; }
    float MaxWait() const { return maxWait; }
    void SetMaxWait(float value) { maxWait = value; }
    std::vector<BlendShape>& BlendShapes() { return blendShapes; }
    const std::vector<BlendShape>& BlendShapes() const { return blendShapes; }

    bool Running = false;
    /// Seconds since the scene was loaded.
    float StartTime = 0;
    /// When a random expression that has stopped starts again.
    float QueuedStartTime = 0;
    float BlendTarget = 0;

    /// Gives the entry the share weight × 100 × its amount, in place of the share it had.
    void SetBlendShapeWeight(float weight, size_t entry, FaceMeshes meshes);
    /// Sets the blend shape at that index of the first mesh, and the one of its name on every other mesh.
    static void SetWeightOnAllMeshes(int index, float weight, FaceMeshes meshes);
    void SetExpressionWeight(float weight, FaceMeshes meshes);
    void Stop(FaceMeshes meshes);
    /// Only a looping expression runs from the start.
    void OnStart() { Running = mode == BlendMode::Looping; }
    /// Forgets its shares and sets its blend shapes to 0.
    void Reset(FaceMeshes meshes);
    /// One frame of a running expression, at that time since the scene was loaded.
    void Update(float now, float deltaTime, FaceMeshes meshes);
    /// The share it gave an entry last.
    float Share(size_t entry) const { return entry < previousAmmount.size() ? previousAmmount[entry] : 0; }

private:
    void Finish(float now);

    std::string expressionName;
    float duration = 1;
    std::vector<BlendShape> blendShapes;
    BlendMode mode = BlendMode::Triggered;
    float minWait = 2, maxWait = 6;
    bool resetBlendsOnRun = false;

    std::vector<float> previousAmmount;
    float currentBlend = 0;
    float blendSpeed = 0;
};

/// The three classes of feeling that a dialog's facial animations are sorted into, by their names.
enum class FacialExpression { None = 0, Angry = 1, Happy = 2, Sad = 3, Surprised = 4 };

/// The facial expression that an animation of that name shows: "Happy" is `Happy`, anything unknown `None`.
FacialExpression FacialExpressionOf(std::string_view animationName);

/// A face driven by the blend shapes of its meshes: blinking, looping and triggered expressions, fades to held
/// targets, visemes, and minimum levels that other components keep under a blend shape, such as lowered eyelids.
/// Weights are on the scale of 0 to 100 and times are seconds since the scene was loaded.
class Expressions final : public Component {
public:
    static void Describe(TypeBuilder<Expressions>& type);

    /// Runs it with that amount (the target of a permanent blend) over that many seconds, which become its duration.
    void Run(std::string_view name, float blendAmount, float blendDuration);
    void SetPermanentBlendTarget(std::string_view name, float target);
    void StopPermanentBlend(std::string_view name) { SetPermanentBlendTarget(name, 0); }
    void SetVisemeWeight(std::string_view name, float weight);
    /// The first expression of that name, in any case; null when none has it.
    Expression* GetExpression(std::string_view name);
    void ResetAll();
    /// Every blend shape of every mesh to 0.
    void ClearBlends();
    /// Keeps the blend shape of that name at least so much above what the expressions make of it, on every mesh.
    void SetBlendShapeMinimumLevel(std::string_view blendShapeName, float minimum);

    std::vector<Ref<SkinnedMeshRenderer>> meshes;
    std::vector<Expression> expressions;

protected:
    /// Before the components that run expressions at their start.
    int ExecutionOrder() const override { return -10; }
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    /// With an error when there is none.
    Expression* Find(std::string_view name);

    std::map<std::string, float, std::less<>> currentMinimumWeights;
};

}  // namespace Praxim
