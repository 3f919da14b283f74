#include "framework/foundation/rectangles/OneShotRectTransformTween.h"

#include <algorithm>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"

namespace Praxim {

using namespace RectTransformExtensions;

void OneShotRectTransformTween::StartTween(const RectTransformData& target, float duration, AnyEasing easing,
                                           Action onComplete, bool noResize) {
    RectTransformData end = target;
    if (noResize) end.SizeDelta = GetRectTransform().SizeDelta();
    const Sequence sequence = StartMoving(end, duration, easing, std::move(onComplete));
    if (noResize) return;
    sequence.Join(WithEasing(Tweens::SizeDelta(GetRectTransform(), target.SizeDelta, duration), easing));
}

void OneShotRectTransformTween::StartAsymmetricTween(const RectTransformData& target, float duration,
                                                     MaterialEasing easing, Action onComplete) {
    RectTransform& rect = GetRectTransform();
    const Sequence sequence = StartMoving(target, duration, easing, std::move(onComplete));
    const auto resize = [&](Axis axis, float size, float delay) {
        const Tween tween = Tweens::SizeDelta(rect, axis, size, std::max(0.0f, duration - delay));
        sequence.Insert(delay, WithEasing(tween, easing));
    };
    const bool grows = glm::any(glm::lessThan(rect.SizeDelta(), target.SizeDelta));
    resize(Axis::Horizontal, target.SizeDelta.x, grows ? 0.06f : 0);
    resize(Axis::Vertical, target.SizeDelta.y, grows ? 0 : 0.04f);
}

void OneShotRectTransformTween::StartResizeTween(const RectTransform& target, float duration, AnyEasing easing,
                                                 Action onComplete) {
    NewSequence(std::move(onComplete))
        .Join(WithEasing(Tweens::SizeDelta(GetRectTransform(), target.SizeDelta(), duration), easing));
}

Sequence OneShotRectTransformTween::NewSequence(Action onComplete) {
    const Sequence sequence = Tweens::NewSequence(this);
    sequence.OnComplete(std::move(onComplete)).OnComplete({this, [this] { Destroy(); }});
    return sequence;
}

Sequence OneShotRectTransformTween::StartMoving(const RectTransformData& target, float duration, AnyEasing easing,
                                                Action onComplete) {
    RectTransform& rect = GetRectTransform();
    const Sequence sequence = NewSequence(std::move(onComplete));
    for (const Tween& part :
         {Tweens::Pivot(rect, target.Pivot, duration), Tweens::AnchorMax(rect, target.AnchorMax, duration),
          Tweens::AnchorMin(rect, target.AnchorMin, duration), MovePosition(target, duration),
          Tweens::LocalRotate(rect, target.LocalRotation, duration)}) {
        sequence.Join(WithEasing(part, easing));
    }
    return sequence;
}

Tween OneShotRectTransformTween::MovePosition(const RectTransformData& target, float duration) {
    RectTransform& rect = GetRectTransform();

    // The edges lie at the position less the pivot's share of the size delta. When pivot and size both change, that
    // product would bend their way into a parabola, which the position makes up for.
    const Vector2 bend = (target.Pivot - rect.Pivot()) * (target.SizeDelta - rect.SizeDelta());
    const auto path = [bend](Vector3 from, Vector3 to, float t) {
        return LerpUnclamped(from, to, t) - Vector3(bend * (t - t * t), 0);
    };
    return Tweens::To(
        &rect, [&rect] { return GetAnchoredPosition3D(rect); },
        [&rect](Vector3 position) { SetAnchoredPosition3D(rect, position); }, target.AnchoredPosition3D, duration,
        path);
}

}  // namespace Praxim
