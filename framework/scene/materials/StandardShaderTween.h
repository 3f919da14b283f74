#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/foundation/tweening/Easing.h"
#include "framework/foundation/tweening/TransitionEvents.h"
#include "framework/services/launch/AutoInitializer.h"

namespace Praxim {

class Material;
class WorldRenderer;

/// A component that works on something it finds for itself.
template <class T>
class TargetedBehavior : public Component {
public:
    virtual T Target() const = 0;
};

/// Finds the materials of every renderer below its object, keeps the colours they had before anything tweened them,
/// and reads and writes their main and emission colours. Reading the materials gives each renderer its own copies,
/// so the shared assets never change.
class StandardShaderTweenBase : public TargetedBehavior<std::vector<Ref<WorldRenderer>>>, public IInitializable {
public:
    static void Describe(TypeBuilder<StandardShaderTweenBase>& type);

    static constexpr std::string_view C_emissionColorPropertyName = "_EmissionColor";
    static constexpr std::string_view C_colorPropertyName = "_Color";
    static constexpr std::string_view EmissionKeyword = "_EMISSION";

    /// Every renderer on the object and below it, inactive ones too, whose own object is switched on.
    std::vector<Ref<WorldRenderer>> Target() const override;
    /// Gathers the materials once; later calls do nothing.
    void Initialize() override;
    bool IsInitialized() const { return isInitialized; }

    const std::map<uint64_t, Color>& OriginalColors() const { return originalColors; }
    const std::map<uint64_t, Color>& OriginalEmissionColors() const { return originalEmissionColors; }
    const std::vector<std::shared_ptr<Material>>& TweenedMaterials() const { return tweenedMaterials; }

    // Silent when the material lacks the property: a getter gives black.
    static Color GetMaterialColor(const Material& material);
    static void SetMaterialColor(Material& material, Color color);
    static Color GetMaterialEmissionColor(const Material& material);
    static void SetMaterialEmissionColor(Material& material, Color color);
    static bool HasEmissionProperty(const Material& material);
    static Color TryGetMaterialColor(const Material& material, std::string_view colorPropName, bool errorOnFail);
    static void TrySetMaterialColor(Material& material, std::string_view colorPropName, Color value, bool errorOnFail);

    /// Materials never tweened: a material is left out when its name begins with the name of one of these.
    std::vector<std::shared_ptr<Material>> excludedMaterials;

protected:
    /// Channel mixing, numbered as both the tween's and the blink's settings are: 0 keeps the kept colour, 1 takes
    /// the value's alpha, 2 its red, green and blue, 3 all of it. Throws `ArgumentOutOfRangeException` otherwise.
    static Color MixChannels(int setting, Color kept, Color value);

    /// The subclass's own creation, after the materials are gathered.
    virtual void OnAwake() = 0;
    void OnCreated() override;

    /// The colours from before any tween, where they were recorded.
    const Color* OriginalColor(const Material& material) const;
    const Color* OriginalEmissionColor(const Material& material) const;
    /// Writes back the recorded emission colour and then the recorded main colour of every tweened material.
    void RestoreOriginalColors();

private:
    void RunInitialization();

    std::vector<std::shared_ptr<Material>> tweenedMaterials;
    std::map<uint64_t, Color> originalColors;
    std::map<uint64_t, Color> originalEmissionColors;
    bool isInitialized = false;
};

/// Tints or lights up an object: its materials' colours go to configured end colours on the way in and back to
/// where they started on the way out, once or looping, with the transition events around each way.
class StandardShaderTween final : public StandardShaderTweenBase {
public:
    static void Describe(TypeBuilder<StandardShaderTween>& type);

    enum class TransitionState { IsAtEnd, IsAtStart, IsAnimatingToEnd, IsAnimatingToStart };
    enum class TweenColorSettings { None, AlphaOnly, ColorOnly, ColorAndAlpha };

    struct StandardShaderMaterialColorTweenData {
        static void Describe(TypeBuilder<StandardShaderMaterialColorTweenData>& type);

        Color MaterialColor = Color::White();
        Color MaterialEmissionColor = Color::Black();
    };

    /// What a channel setting writes for the tweened value, given the recorded colour. Throws
    /// `ArgumentOutOfRangeException` for a number that is no setting.
    static Color Apply(TweenColorSettings setting, Color recorded, Color value);

    TransitionState State() const { return state; }
    void SetState(TransitionState value) { state = value; }

    /// Out from the end or on the way there; in otherwise.
    void Animate();
    void Animate(bool animateIn);
    void AnimateIn();
    void AnimateOut();
    /// An instant transition writes its end colours at once and completes.
    void AnimateIn(bool instant, Action onComplete);
    void AnimateOut(bool instant, Action onComplete);
    /// Resets at once when resting; while animating, at the next return to the start.
    void Stop();
    /// Ends the tween, restores the recorded colours and rests at the start.
    void Reset();
    void ResetAllMaterialColorsToOriginalValues();
    /// Rebuilds the tween from the present settings, keeping its place.
    void ReconfigureTweens();

    DebugLevel debugLevel = DebugLevel::Info;
    float duration = 0.75f;
    Easing easeType = Easing::OutQuad;
    /// 0: one step; n > 0: n loops; negative: for ever.
    int loopCount = 0;
    Looping loopType = Looping::Restart;
    TweenColorSettings colorTweenSetting = TweenColorSettings::ColorOnly;
    TweenColorSettings emissionColorTweenSetting = TweenColorSettings::None;
    bool overrideStartValues = false;
    StandardShaderMaterialColorTweenData startValues;
    StandardShaderMaterialColorTweenData endValues;
    TransitionEvents events;

protected:
    void OnAwake() override {}

private:
    bool Verbose() const { return Allow(debugLevel, DebugLevel::Verbose); }
    void Trace(std::string_view method, std::string_view message = {}) const;
    bool IsLooping() const;
    Sequence CreateTween(const StandardShaderMaterialColorTweenData& targetData, float tweenDuration,
                         InterfacedEngineEvent* onStart, Action onComplete);
    void OnAnimationStepComplete(const Action& onComplete);
    void OnSequenceComplete();
    /// Reverses a running sequence in place.
    void Reverse();
    /// Writes the colours one end of the transition has, for an instant transition.
    void WriteEnd(bool atEnd);
    void ForgetSequence();

    TransitionState state = TransitionState::IsAtStart;
    bool reconfigureTweens = false;
    bool resetOnNextStart = false;
    int loopsLeft = 0;
    Sequence sequence;
};

}  // namespace Praxim
