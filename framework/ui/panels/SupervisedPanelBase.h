#pragma once

#include <string_view>

#include "engine/scene/SceneObject.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/foundation/tweening/Easing.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim {

/// Whether a two-state or multi-state panel fades, and when. The factors are fractions of the transition's duration.
struct TweenFadeSettings {
    static void Describe(TypeBuilder<TweenFadeSettings>& type);

    bool UseTransitionFade = false;
    /// Without it, hiding is timed like showing.
    bool SeparateDelayFactors = false;
    float FadeDurationScaleFactorIn = 1, FadeDelayFactorIn = 0;
    float FadeDurationScaleFactorOut = 1, FadeDelayFactorOut = 0;
};

/// The settings, state and events that all panels have. A panel whose object has no canvas group gives it one.
class SupervisedPanelBase : public Component, public ISupervisedPanel {
public:
    static void Describe(TypeBuilder<SupervisedPanelBase>& type);

    void ShowDelayed(float delaySeconds, Action onComplete = nullptr, PanelTiming timing = {}) final;
    void HideDelayed(float delaySeconds, Action onComplete = nullptr, PanelTiming timing = {}) final;

    TransitionState State() const final { return transitionState; }
    SceneObject& PanelObject() const final { return Object(); }
    CanvasGroup& GetCanvasGroup() final;
    PanelTransitionEvents& Events() final { return transitionEvents; }

    bool IsSupervised() const final { return isSupervised; }
    bool ShowOnStart() const final { return showOnStart; }
    void SetShowOnStart(bool value) { showOnStart = value; }
    bool InstantShowOnStart() const final { return instantShowOnStart; }
    void SetInstantShowOnStart(bool value) { instantShowOnStart = value; }
    float TransitionDuration() const final { return transitionDuration; }
    void SetTransitionDuration(float seconds) final { transitionDuration = seconds; }
    /// Whether its object is switched off while it is hidden, so that it costs nothing.
    bool DeactivateOnHide() const { return deactivateOnHide; }
    void SetDeactivateOnHide(bool value) { deactivateOnHide = value; }
    bool IgnoreTimeScale() const { return ignoreTimeScale; }
    void SetIgnoreTimeScale(bool value) { ignoreTimeScale = value; }
    DebugLevel DebugFilter() const { return debugLevel; }
    void SetDebugFilter(DebugLevel level) { debugLevel = level; }
    TweenFadeSettings& FadeSettings() { return tweenFadeSettings; }

protected:
    SupervisedPanelBase() = default;

    virtual void OnOnDestroy() {}

    void UpdateTransitionState(TransitionState newState);
    /// Gives the canvas group back the flags that it had when the panel first used it.
    void ResetCanvasGroup();
    /// Lets pointers pass through the panel.
    void ShutCanvasGroup();
    /// While the panel comes in, its controls take no taps, but what lies below it gets none either.
    void ShieldCanvasGroup();

    /// A sequence on the panel's clock.
    Sequence NewSequence();
    /// The fade that the settings ask for, or none.
    Tween NewFade(bool showing, float duration, AnyEasing easing);
    /// Jumps to the end of that fade.
    void SkipFade(bool showing);

    void LogError(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    void LogInfo(std::string_view message) const;
    /// At info severity, when the filter lets verbose lines through.
    void LogVerbose(std::string_view message) const;
    void LogMethod(std::string_view method) const;
    /// Says that the running transition is about to be cut short.
    void LogReversal() const;

private:
    /// Described, so that the copy of a hidden panel does not take the shut flags for its own.
    struct GroupFlags {
        static void Describe(TypeBuilder<GroupFlags>& type);

        bool recorded = false;
        bool interactable = true;
        bool blocksRayCasts = true;
        bool ignoreParentGroups = false;
    };

    void OnDestroyed() final;

    bool showOnStart = false;
    bool isSupervised = true;
    bool instantShowOnStart = false;
    bool deactivateOnHide = true;
    bool ignoreTimeScale = false;
    float transitionDuration = 0.375f;
    PanelTransitionEvents transitionEvents;
    DebugLevel debugLevel = DebugLevel::Info;
    TweenFadeSettings tweenFadeSettings;
    TransitionState transitionState = TransitionState::Shown;
    Ref<CanvasGroup> canvasGroup;
    GroupFlags groupFlags;
};

}  // namespace Praxim
