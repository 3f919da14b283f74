#pragma once

#include <concepts>
#include <optional>

#include "engine/core/Promise.h"
#include "engine/scene/EngineEvent.h"

namespace Praxim {

class CanvasGroup;
class SceneObject;

enum class TransitionState { Shown, Hidden, ShowTransition, HideTransition };

/// The side of the screen that a panel enters from or leaves to.
enum class OffscreenPosition { None, Right, Left, Bottom, Top };

/// How long a transition takes: the panel's own duration, a number of seconds, or `true` to skip the animation.
/// One type rather than overloads, among which a number would pass for a flag.
struct PanelTiming {
    PanelTiming() = default;
    PanelTiming(std::same_as<bool> auto skipAnimation) : SkipAnimation(skipAnimation) {}
    PanelTiming(std::floating_point auto seconds) : Duration(static_cast<float>(seconds)) {}
    PanelTiming(std::optional<float> seconds) : Duration(seconds) {}

    static PanelTiming Instant() { return true; }

    bool SkipAnimation = false;
    std::optional<float> Duration;
};

/// The two completions are raised before the caller's own callback.
struct PanelTransitionEvents {
    static void Describe(TypeBuilder<PanelTransitionEvents>& type);

    void RemoveAllListeners();

    EngineEvent<> OnShowStart, OnShowComplete, OnHideStart, OnHideComplete;
};

/// Something that shows and hides itself with a transition. A transition that is cut short by the opposite one never
/// calls its callback.
class ISupervisedPanel {
public:
    /// Puts it into the hidden state. The registry does this for the panels of a scene; whoever makes one later does it
    /// for that one. Until then it counts as shown.
    virtual void Init() = 0;
    virtual void Show(Action onComplete = nullptr, PanelTiming timing = {}) = 0;
    virtual void Hide(Action onComplete = nullptr, PanelTiming timing = {}) = 0;
    /// The delay is in scaled time, and later requests do not call it off.
    virtual void ShowDelayed(float delaySeconds, Action onComplete = nullptr, PanelTiming timing = {}) = 0;
    virtual void HideDelayed(float delaySeconds, Action onComplete = nullptr, PanelTiming timing = {}) = 0;

    virtual TransitionState State() const = 0;
    bool IsShownOrInShowTransision() const {
        return State() == TransitionState::Shown || State() == TransitionState::ShowTransition;
    }

    /// Its name is the panel's name in the registry.
    virtual SceneObject& PanelObject() const = 0;
    virtual CanvasGroup& GetCanvasGroup() = 0;
    virtual PanelTransitionEvents& Events() = 0;

    /// Whether the registry takes it in.
    virtual bool IsSupervised() const = 0;
    virtual bool ShowOnStart() const = 0;
    virtual bool InstantShowOnStart() const = 0;
    virtual float TransitionDuration() const = 0;
    virtual void SetTransitionDuration(float seconds) = 0;

protected:
    ~ISupervisedPanel() = default;
};

namespace SupervisedPanelExtensions {

/// These go to the panel itself. A full-screen panel that has nothing to do leaves the promise pending.
Promise ShowP(ISupervisedPanel& panel);
Promise HideP(ISupervisedPanel& panel);

OffscreenPosition Opposite(OffscreenPosition origin);

}  // namespace SupervisedPanelExtensions
}  // namespace Praxim
