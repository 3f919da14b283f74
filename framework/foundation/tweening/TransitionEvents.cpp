/*
 * Binds the transition events to the names that reflection knows them by, which begin in lower
 * case, unlike the members; stored data depends on these strings.
 */
#include "framework/foundation/tweening/TransitionEvents.h"

namespace Praxim {

void TransitionEvents::Describe(TypeBuilder<TransitionEvents>& type) {
    type.Field("onAnimate", &TransitionEvents::OnAnimate)
        .Field("onAnimateIn", &TransitionEvents::OnAnimateIn)
        .Field("onAnimateInCompleted", &TransitionEvents::OnAnimateInCompleted)
        .Field("onAnimateOut", &TransitionEvents::OnAnimateOut)
        .Field("onAnimateOutCompleted", &TransitionEvents::OnAnimateOutCompleted);
}

}  // namespace Praxim
