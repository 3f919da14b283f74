#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/HumanBones.h"
#include "engine/animation/MotionController.h"
#include "engine/animation/MotionPose.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

class MotionClipNode;
class MotionGraph;

/// A component on the animator's object that moves the object itself by the animation's travel: with one, the
/// animator hands over `DeltaPosition` and `DeltaRotation` in every evaluation and moves nothing itself.
class IAnimatorMove {
public:
    virtual void OnAnimatorMove() = 0;

protected:
    ~IAnimatorMove() = default;
};

/// A component on the animator's object that sets look-at and hand goals: called for every layer with an IK pass,
/// after the pose is worked out and before the goals are applied.
class IAnimatorIK {
public:
    virtual void OnAnimatorIK(int layer) = 0;

protected:
    ~IAnimatorIK() = default;
};

enum class IKGoal { LeftHand, RightHand };

/// Which clock an animator, and the graphs that copy it, go by.
enum class MotionUpdateMode { Normal, UnscaledTime };

/// A state as a layer plays it.
struct MotionStateInfo {
    /// Empty, with a hash of 0, when there is no such state: no next one outside a transition.
    std::string Name;
    int NameHash = 0;
    /// Seconds of one playing at a speed of 1: the clip's length, or its blend's.
    float Length = 0;
    float Speed = 1;
    /// In lengths: 2.5 is half-way through the third playing.
    float NormalizedTime = 0;
    bool Loop = false;
};

/// A clip that a layer plays, and its share of the layer's pose.
struct MotionClipInfo {
    std::shared_ptr<MotionClip> Clip;
    float Weight = 0;
};

/// Plays a `MotionController` on a model: its layers of states, blended by parameters, with root motion, inverse
/// kinematics for the head, eyes and hands, and the humanoid bones by meaning. It evaluates once a frame, after the
/// update and the navigation and before the late update, so a bone written in late update holds for that frame and the
/// next evaluation overwrites it. It stands still while its clock's scale is 0, and holds its pose while disabled.
///
/// A `MotionGraph` whose output is bound to it takes over what it plays until the graph is destroyed.
class MotionAnimator final : public Component {
public:
    static void Describe(TypeBuilder<MotionAnimator>& type);

    MotionAnimator();
    ~MotionAnimator() override;

    const std::shared_ptr<MotionController>& Controller() const { return controller; }
    /// Starts each layer again in its default state. Names of the controller that the model lacks are logged as errors.
    void SetController(std::shared_ptr<MotionController> value);

    /// The same as `MotionHash`.
    static int StringToHash(std::string_view name) { return MotionHash(name); }

    // An unknown parameter, one of another type, or a value that is not a number, is a warning, once for each; the
    // value is then ignored.
    float GetFloat(std::string_view name) { return GetFloat(MotionHash(name), name); }
    float GetFloat(int id) { return GetFloat(id, {}); }
    void SetFloat(std::string_view name, float value) { SetFloat(MotionHash(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    /// Moves towards the value smoothly, taking about `dampTime` seconds, by one step of `deltaTime`. The animator
    /// keeps the speed of each parameter between calls.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    int GetInteger(std::string_view name);
    int GetInteger(int id);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    bool GetBool(std::string_view name);
    bool GetBool(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    /// Stays set until a transition that waits for it is taken.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    bool HasParameter(int id) const { return FindParameter(id) >= 0; }

    int LayerCount() const;
    /// -1 when there is none of that name.
    int LayerIndex(std::string_view name) const;
    void SetLayerWeight(int layer, float weight);

    // An index beyond the layers gives an empty state and no clips.
    MotionStateInfo CurrentStateInfo(int layer) const;
    /// The state that a transition leads to.
    MotionStateInfo NextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<MotionClipInfo> CurrentClipInfo(int layer) const;
    std::vector<MotionClipInfo> NextClipInfo(int layer) const;
    /// The clip with the largest share of the layer, the first of equals; null when the layer plays none.
    std::shared_ptr<MotionClip> MostWeightedClip(int layer) const;

    bool ApplyRootMotion() const { return applyRootMotion; }
    void SetApplyRootMotion(bool value) { applyRootMotion = value; }
    /// The travel of the last evaluation, in world space.
    Vector3 DeltaPosition() const { return deltaPosition; }
    Quaternion DeltaRotation() const { return deltaRotation; }

    MotionUpdateMode UpdateMode() const { return updateMode; }
    void SetUpdateMode(MotionUpdateMode value) { updateMode = value; }
    /// Multiplies the pace of every layer.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    /// The bone object of that name below the animator; null when the model has none.
    Ref<Transform> BoneTransform(HumanBone bone);

    // Goals last for one evaluation: those set in the IK pass apply at once, and those set elsewhere, as in late
    // update, at the next evaluation. Then they are cleared.
    /// `clamp` limits how far the look may turn: 0 not at all, 1 not away from the animation.
    void SetLookAtWeight(float weight, float body = 0, float head = 1, float eyes = 0, float clamp = 0.5f);
    void SetLookAtPosition(Vector3 position) { lookAt.position = position; }
    void SetIKPosition(IKGoal goal, Vector3 position) { Limb(goal).position = position; }
    void SetIKPositionWeight(IKGoal goal, float weight) { Limb(goal).positionWeight = Clamp01(weight); }
    void SetIKRotation(IKGoal goal, Quaternion rotation) { Limb(goal).rotation = rotation; }
    void SetIKRotationWeight(IKGoal goal, float weight) { Limb(goal).rotationWeight = Clamp01(weight); }
    Vector3 IKPosition(IKGoal goal) const { return limbs[static_cast<size_t>(goal)].position; }
    float IKPositionWeight(IKGoal goal) const { return limbs[static_cast<size_t>(goal)].positionWeight; }

    /// Plays the frame: the machine or the bound graph, the pose, root motion, the IK pass. Called once a frame.
    void Evaluate(float deltaTime);

private:
    friend class MotionGraph;
    struct Compiled;
    struct Binder;
    struct Parameter;
    struct Sample;
    struct LookAtGoal {
        float weight = 0, body = 0, head = 1, eyes = 0, clamp = 0.5f;
        Vector3 position{0};
    };
    struct LimbGoal {
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
    };

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    float GetFloat(int id, std::string_view name);
    void SetFloat(int id, float value, std::string_view name);
    /// Whether a value is a number, after a warning if not.
    bool Finite(int id, float value, std::string_view name);
    /// The parameter of that id and type, or null after a warning.
    Parameter* Expect(int id, MotionParameterType type, std::string_view name);
    int FindParameter(int id) const;
    void Bind();
    void FindHandlers();
    void ApplyTravel(const std::vector<Sample>& samples);
    void SolveIK();
    LimbGoal& Limb(IKGoal goal) { return limbs[static_cast<size_t>(goal)]; }
    void Attach(const std::shared_ptr<MotionGraph>& graph);

    std::shared_ptr<MotionController> controller;
    bool applyRootMotion = false;
    MotionUpdateMode updateMode = MotionUpdateMode::Normal;
    float speed = 1;
    /// The bone whose travel is root motion.
    std::string rootBone = "Hips";

    std::unique_ptr<Compiled> compiled;
    std::vector<Parameter> parameters;
    std::unordered_set<int> warned;
    std::unique_ptr<MotionPose> pose;
    std::weak_ptr<MotionGraph> graph;
    // Kept between evaluations, so that a frame allocates nothing.
    std::vector<Sample> samples;
    std::vector<MotionClipInfo> graphClips;
    std::vector<const MotionClipNode*> graphNodes;

    bool bonesFound = false;
    std::array<Ref<Transform>, HumanBoneCount> bones;
    /// Each bone's axis that pointed along the model's forward when the model was first posed.
    std::array<Vector3, HumanBoneCount> forwards{};

    uint64_t handlersRevision = ~uint64_t{0};
    std::vector<Ref<Component>> moveHandlers;
    std::vector<Ref<Component>> ikHandlers;
    Vector3 deltaPosition{0};
    Quaternion deltaRotation{1, 0, 0, 0};
    LookAtGoal lookAt;
    std::array<LimbGoal, 2> limbs;
    /// The bones that inverse kinematics may have turned, with their rotations before.
    std::vector<std::pair<Ref<Transform>, Quaternion>> bent;
};

}  // namespace Praxim
