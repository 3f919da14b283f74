#include "framework/ui/panels/ReversiblePanel.h"

namespace Praxim {

void ReversiblePanel::Describe(TypeBuilder<ReversiblePanel>& type) {
    type.Base<SupervisedPanelBase>()
        .Field("easeType", &ReversiblePanel::EaseType)
        .Field("useMaterialEasing", &ReversiblePanel::UseMaterialEasing)
        .Field("showMaterialEase", &ReversiblePanel::ShowMaterialEase)
        .Field("hideMaterialEase", &ReversiblePanel::HideMaterialEase);
}

void ReversiblePanel::Init() {
    LogMethod("Init");
    sequence.Kill();
    UpdateTransitionState(TransitionState::Hidden);
    OnInit();
    if (DeactivateOnHide()) Object().SetActive(false);
}

void ReversiblePanel::Show(Action onComplete, PanelTiming timing) {
    LogMethod("Show");
    if (IsShownOrInShowTransision()) return OnNothingToDo(onComplete);
    PrepareShow();
    Transition(true, std::move(onComplete), timing);
}

void ReversiblePanel::Hide(Action onComplete, PanelTiming timing) {
    LogMethod("Hide");
    if (!IsShownOrInShowTransision()) return OnNothingToDo(onComplete);
    if (DeactivateOnHide()) ShutCanvasGroup();
    Transition(false, std::move(onComplete), timing);
}

void ReversiblePanel::Transition(bool showing, Action onComplete, PanelTiming timing) {
    float duration = timing.Duration.value_or(TransitionDuration());
    if (const Sequence reversed = std::exchange(sequence, {})) {
        LogReversal();
        duration *= reversed.ElapsedFraction(false);
        reversed.Kill();
    }

    // Whoever hears of the activation or the start may turn the panel round.
    const TransitionState underWay = showing ? TransitionState::ShowTransition : TransitionState::HideTransition;
    UpdateTransitionState(underWay);
    if (showing) {
        if (DeactivateOnHide()) ShieldCanvasGroup();
        Object().SetActive(true);
    }
    if (State() != underWay) return;

    const EngineEvent<>& started = showing ? Events().OnShowStart : Events().OnHideStart;
    if (timing.SkipAnimation) {
        started.Invoke();
        if (State() != underWay) return;
        JumpTo(showing);
        return Complete(showing, onComplete);
    }

    sequence = NewSequence();
    sequence.OnStart({this, [&started] { started.Invoke(); }}).OnComplete({this, [=, this] {
                                                                               Complete(showing, onComplete);
                                                                           }});
    const MaterialEasing curve = showing ? ShowMaterialEase : HideMaterialEase;
    AnimateTo(showing, sequence, duration, UseMaterialEasing ? AnyEasing(curve) : EaseType);
}

void ReversiblePanel::Complete(bool shown, const Action& onComplete) {
    LogMethod(shown ? "OnShowComplete" : "OnHideComplete");
    sequence = {};
    UpdateTransitionState(shown ? TransitionState::Shown : TransitionState::Hidden);
    if (shown) ResetCanvasGroup();
    OnArrived(shown);
    (shown ? Events().OnShowComplete : Events().OnHideComplete).Invoke();
    onComplete();
    if (!shown && State() == TransitionState::Hidden && DeactivateOnHide() && !IsDoomed()) Object().SetActive(false);
}

}  // namespace Praxim
