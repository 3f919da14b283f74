/*
 * Gives named transitions on one object a common state and a way to start each other by name.
 * Derived classes report their progress through SetTransitionState, which logs changes when
 * debugging is on. AnimateOtherIn and AnimateOtherOut both go through FindOther and then call the
 * virtual method of the transition found.
 */
#include "framework/ui/animations/TransitionAnimation.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void AnimationBase::Describe(TypeBuilder<AnimationBase>& type) {
    type.Base<Component>()
        .Field("name", &AnimationBase::name)
        .Method("Animate", &AnimationBase::Animate)
        .Method("StopAnimating", &AnimationBase::StopAnimating);
}

void TransitionAnimation::Describe(TypeBuilder<TransitionAnimation>& type) {
    type.Base<AnimationBase>()
        .Method("AnimateIn", &TransitionAnimation::AnimateIn)
        .Method("AnimateOut", &TransitionAnimation::AnimateOut)
        .Method("AnimateOtherIn", &TransitionAnimation::AnimateOtherIn)
        .Method("AnimateOtherOut", &TransitionAnimation::AnimateOtherOut);
}

void TransitionAnimation::SetTransitionState(TransitionElementState state) {
    // The state is stored whether or not debugging is on; what follows decides just about the log
    // line, and setting the same state again stays silent.
    const TransitionElementState old = std::exchange(transitionState, state);
    if (old == state || !IsDebugEnabled()) return;
    Logger::Info(Format("TransitionState Change: {0} -> {1} ({2}, {3}) ", Value(old).ToString(),
                        Value(state).ToString(), Name(), GetType().Name()),
                 this);
}

void TransitionAnimation::AnimateOtherIn(std::string_view transitionName) {
    if (const auto other = FindOther(transitionName)) other->AnimateIn();
}

void TransitionAnimation::AnimateOtherOut(std::string_view transitionName) {
    if (const auto other = FindOther(transitionName)) other->AnimateOut();
}

Ref<TransitionAnimation> TransitionAnimation::FindOther(std::string_view transitionName) const {
    // The first match wins and this transition itself is not excluded, so names should be unique
    // on an object, the default name included.
    for (const auto& other : GetComponents<TransitionAnimation>()) {
        if (other->Name() == transitionName) return other;
    }
    Logger::Error(Format("Tried to play transition with name {0} but none were found.", transitionName), this);
    return nullptr;
}

}  // namespace Praxim
