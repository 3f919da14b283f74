/*
 * Moves a scroll view by a tween whose length the preset works out from the distance to cover.
 */
#include "framework/dialog/bench/ScrollRectScrollTweener.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/ScrollView.h"

namespace Praxim {

void ScrollRectScrollTweener::Describe(TypeBuilder<ScrollRectScrollTweener>& type) {
    type.Base<Component>()
        .Field("tweenPreset", &ScrollRectScrollTweener::tweenPreset)
        .Method("ScrollToVertical", &ScrollRectScrollTweener::ScrollToVertical);
}

void ScrollRectScrollTweener::ScrollToVertical(float normalizedVerticalPos) {
    // Stops the glide under way first, so that two tweens do not pull the same view to different
    // places.
    tween.Kill();
    const Ref<ScrollView> view = GetComponent<ScrollView>();
    if (!view) return;
    // Starting from the present position avoids a jump when a glide is cut short. From 1 to 0.25
    // the preset is given a distance of 0.75.
    const float current = view->VerticalPosition();
    tween =
        tweenPreset.ApplyTo(Tweens::FromTo(view.Get(), &ScrollView::SetVerticalPosition, current, normalizedVerticalPos,
                                           tweenPreset.CalculateDuration(current - normalizedVerticalPos)));
}

}  // namespace Praxim
