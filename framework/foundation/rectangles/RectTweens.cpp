#include "framework/foundation/rectangles/RectTweens.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "framework/foundation/rectangles/OneShotRectTransformTween.h"

namespace Praxim::RectTransformExtensions {
namespace {

/// Empty when the change has to be made at once.
Ref<OneShotRectTransformTween> AddTween(RectTransform& rect, bool instant) {
    if (instant || !rect.Object().ActiveInHierarchy()) return nullptr;
    return rect.Object().AddComponent<OneShotRectTransformTween>();
}

RectTransformData SnapshotFor(const RectTransform& rect, const RectTransform& target) {
    RectTransformData data = RectTransformData::Create(target);
    data.Scale = rect.LocalScale();
    return data;
}

}  // namespace

void TweenTo(RectTransform& rect, const RectTransformData& target, float duration, AnyEasing easing, Action onComplete,
             bool noResize, bool instant) {
    if (const auto tween = AddTween(rect, instant)) {
        return tween->StartTween(target, duration, easing, std::move(onComplete), noResize);
    }
    RectTransformData::Apply(target, rect);
    onComplete();
}

void TweenTo(RectTransform& rect, const RectTransform& target, float duration, AnyEasing easing, Action onComplete,
             bool noResize, bool instant) {
    TweenTo(rect, SnapshotFor(rect, target), duration, easing, std::move(onComplete), noResize, instant);
}

void TweenToAsymmetric(RectTransform& rect, const RectTransformData& target, float duration, MaterialEasing easing,
                       Action onComplete) {
    if (const auto tween = AddTween(rect, false)) {
        return tween->StartAsymmetricTween(target, duration, easing, std::move(onComplete));
    }
    TweenTo(rect, target, duration, easing, std::move(onComplete));
}

void TweenToAsymmetric(RectTransform& rect, const RectTransform& target, float duration, MaterialEasing easing,
                       Action onComplete) {
    TweenToAsymmetric(rect, SnapshotFor(rect, target), duration, easing, std::move(onComplete));
}

void TweenSizeToMatch(RectTransform& rect, const RectTransform& target, float duration, AnyEasing easing,
                      Action onComplete, bool instant) {
    if (const auto tween = AddTween(rect, instant)) {
        return tween->StartResizeTween(target, duration, easing, std::move(onComplete));
    }
    rect.SetSizeDelta(target.SizeDelta());
    onComplete();
}

}  // namespace Praxim::RectTransformExtensions
