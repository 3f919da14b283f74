#pragma once

#include "framework/ui/panels/SupervisedPanelBase.h"

namespace Praxim {

/// A panel with one hidden and one shown pose. Turned round on its way, it takes as long to go back as it had come.
class ReversiblePanel : public SupervisedPanelBase {
public:
    static void Describe(TypeBuilder<ReversiblePanel>& type);

    void Init() final;
    void Show(Action onComplete = nullptr, PanelTiming timing = {}) final;
    void Hide(Action onComplete = nullptr, PanelTiming timing = {}) final;

    Easing EaseType = Easing::OutQuad;
    /// The two curves below then stand in for `EaseType`.
    bool UseMaterialEasing = false;
    MaterialEasing ShowMaterialEase = MaterialEasing::Deceleration;
    MaterialEasing HideMaterialEase = MaterialEasing::Sharp;

protected:
    ReversiblePanel() = default;

    /// Takes the pose that it starts its life in.
    virtual void OnInit() = 0;
    /// A show or hide was asked for that is done or under way.
    virtual void OnNothingToDo(const Action& onComplete) = 0;
    /// Before the state changes for a show.
    virtual void PrepareShow() = 0;
    virtual void JumpTo(bool shown) = 0;
    /// Joins the tweens that lead to a pose.
    virtual void AnimateTo(bool shown, const Sequence& sequence, float duration, AnyEasing easing) = 0;
    /// Before anyone hears that it is shown, or hidden.
    virtual void OnArrived(bool shown) = 0;

private:
    void Transition(bool showing, Action onComplete, PanelTiming timing);
    void Complete(bool shown, const Action& onComplete);

    Sequence sequence;
};

}  // namespace Praxim
