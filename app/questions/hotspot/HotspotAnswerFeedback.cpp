/*
 * Animates the marks laid over picture areas: a found area fills its mask and then turns its
 * background on, while a missed one shrinks into place.
 */
#include "app/questions/hotspot/HotspotAnswerFeedback.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"

namespace Praxim {

void HotspotCorrectAnswerFeedback::Describe(TypeBuilder<HotspotCorrectAnswerFeedback>& type) {
    type.Base<Component>()
        .Field("maskImage", &HotspotCorrectAnswerFeedback::maskImage)
        .Field("backgroundImage", &HotspotCorrectAnswerFeedback::backgroundImage)
        .Method("Show", &HotspotCorrectAnswerFeedback::Show);
}

void HotspotCorrectAnswerFeedback::Show() {
    if (!maskImage) {
        Filled();
        return;
    }
    // The mask fills to 1 in half a second, and the background waits for the end of that tween.
    // Without a mask, the early return above shows it at once.
    Tweens::To(maskImage, &Image::FillAmount, &Image::SetFillAmount, 1.0f, 0.5f)
        .SetEase(Ease::InCubic)
        .OnComplete({this, &HotspotCorrectAnswerFeedback::Filled});
}

void HotspotCorrectAnswerFeedback::Filled() {
    if (backgroundImage) backgroundImage->Object().SetActive(true);
}

void HotspotIncorrectAnswerFeedback::Describe(TypeBuilder<HotspotIncorrectAnswerFeedback>& type) {
    type.Base<Component>().Method("Show", &HotspotIncorrectAnswerFeedback::Show);
}

void HotspotIncorrectAnswerFeedback::Show() {
    RectTransform& transform = GetRectTransform();
    // The tween runs down from whatever scale is set, so the threefold size has to come first.
    transform.SetLocalScale(Vector3(3));
    Tweens::Scale(transform, 1.0f, 1.0f);
}

}  // namespace Praxim
