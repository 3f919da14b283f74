/*
 * Builds short tweens on a badge or another transform and hands them back, so the caller can join
 * them with its own motions, such as the fade that makes a stamped badge visible.
 */
#include "app/navigation/scenarios/Badges.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"

namespace Praxim::Badges {

Ref<SceneObject> Create(const Ref<SceneObject>& badgeTemplate, RectTransform& anchor) {
    const Ref<SceneObject> badge = Instantiate(badgeTemplate, anchor.Object());
    badge->GetRectTransform().SetAnchoredPosition({0, 0});
    return badge;
}

Sequence PrepareStamp(SceneObject& badge, float fromScale, float toScale) {
    // The group is added if the badge has none, so a template need not carry one.
    badge.GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
    RectTransform& rect = badge.GetRectTransform();
    rect.SetAnchoredPosition({0, 0});
    rect.SetLocalScale(Vector3(fromScale));
    // The scale dips to 0.7 before settling: from 3 to 1 it runs 3, 0.7, 1 in 0.725 seconds.
    return Tweens::NewSequence(&rect)
        .Append(Tweens::Scale(rect, 0.7f, 0.5f).SetEase(Ease::OutQuint))
        .Append(Tweens::Scale(rect, toScale, 0.225f).SetEase(Ease::OutQuart));
}

Tween Shake(Transform& transform) {
    return Tweens::ShakeRotation(transform, {0, 0, 7.5f}, 1.5f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true});
}

}  // namespace Praxim::Badges
