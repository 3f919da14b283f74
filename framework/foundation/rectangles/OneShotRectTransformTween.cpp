/*
 * Moves a rectangle from its present placement to a target with one sequence of parallel tweens,
 * and destroys the component at the end. The full tweens go through `StartMoving`, which takes the
 * two snapshots, derives the coefficients from them and only then builds the parts; the callers
 * add the size tweens they want. Snapshots and coefficients are fields that the position tween
 * depends on while it runs, so a second movement started on the same component would overwrite
 * them.
 */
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
    // The correction is for the size that the rectangle will have.
    if (noResize) end.SizeDelta = GetRectTransform().SizeDelta();
    const Sequence sequence = StartMoving(end, duration, easing, std::move(onComplete));
    if (noResize) return;
    sequence.Join(WithEasing(Tweens::SizeDelta(GetRectTransform(), target.SizeDelta, duration), easing));
}

void OneShotRectTransformTween::StartTween(const RectTransform& target, float duration, AnyEasing easing,
                                           Action onComplete, bool noResize) {
    // The target is read once, here, so its later changes do not move the end of the animation.
    StartTween(RectTransformData::Create(target), duration, easing, std::move(onComplete), noResize);
}

void OneShotRectTransformTween::StartAsymmetricTween(const RectTransformData& target, float duration,
                                                     MaterialEasing easing, Action onComplete) {
    RectTransform& rect = GetRectTransform();
    const Sequence sequence = StartMoving(target, duration, easing, std::move(onComplete));
    // The tween of an axis is shortened by its delay, so that it ends together with the rest: with
    // a duration of 0.3 and a delay of 0.06 it starts at 0.06 and runs for 0.24. A duration
    // shorter than the delay gives a length of zero, not a negative one.
    const auto resize = [&](Axis axis, float size, float delay) {
        const Tween tween = Tweens::SizeDelta(rect, axis, size, std::max(0.0f, duration - delay));
        sequence.Insert(delay, WithEasing(tween, easing));
    };
    // One growing axis is enough: from (100, 50) to (80, 60) counts as growing, and equal sizes do
    // not. Size deltas are compared, so growth that comes from the anchors alone is not noticed.
    const bool grows = glm::any(glm::lessThan(rect.SizeDelta(), target.SizeDelta));
    resize(Axis::Horizontal, target.SizeDelta.x, grows ? 0.06f : 0);
    resize(Axis::Vertical, target.SizeDelta.y, grows ? 0 : 0.04f);
}

void OneShotRectTransformTween::StartAsymmetricTween(const RectTransform& target, float duration, MaterialEasing easing,
                                                     Action onComplete) {
    StartAsymmetricTween(RectTransformData::Create(target), duration, easing, std::move(onComplete));
}

void OneShotRectTransformTween::StartResizeTween(const RectTransform& target, float duration, AnyEasing easing,
                                                 Action onComplete) {
    NewSequence(std::move(onComplete))
        .Join(WithEasing(Tweens::SizeDelta(GetRectTransform(), target.SizeDelta(), duration), easing));
}

// Null for an object without a parent. The callers here then use a parent size of zero, which
// leaves the position without a correction.
RectTransform* OneShotRectTransformTween::ParentRectTransform() const {
    const Ref<SceneObject> parent = Object().Parent();
    return parent ? &parent->GetRectTransform() : nullptr;
}

Sequence OneShotRectTransformTween::NewSequence(Action onComplete) {
    const Sequence sequence = Tweens::NewSequence(this);
    // The caller's action is registered ahead of the one that destroys this component.
    sequence.OnComplete(std::move(onComplete)).OnComplete({this, [this] { Destroy(); }});
    return sequence;
}

Sequence OneShotRectTransformTween::StartMoving(const RectTransformData& target, float duration, AnyEasing easing,
                                                Action onComplete) {
    RectTransform& rect = GetRectTransform();
    // Both snapshots must be in place before the coefficients are calculated, and the coefficients
    // before the position tween runs, since its path reads them at every step.
    startRectData = RectTransformData::Create(rect);
    endRectData = target;
    CalculateCoefficients();
    const Sequence sequence = NewSequence(std::move(onComplete));
    for (const Tween& part :
         {Tweens::Pivot(rect, target.Pivot, duration), Tweens::AnchorMax(rect, target.AnchorMax, duration),
          Tweens::AnchorMin(rect, target.AnchorMin, duration), MovePosition(duration),
          Tweens::LocalRotate(rect, target.LocalRotation, duration)}) {
        // The parts share one easing because the correction in `MovePosition` takes its own
        // progress for that of the pivot and the anchors too.
        sequence.Join(WithEasing(part, easing));
    }
    return sequence;
}

Tween OneShotRectTransformTween::MovePosition(float duration) {
    RectTransform& rect = GetRectTransform();
    // The correction follows the tween's own progress: the anchored position often stays where it is while the pivot
    // and the size change, and its path then could not tell how far the tween has come.
    const auto path = [this](Vector3 from, Vector3 to, float t) {
        const RectTransform* parent = ParentRectTransform();
        const Vector2 parentSize = parent ? parent->Size() : Vector2(0);
        // An easing may overshoot, and the position follows it beyond its ends. The correction
        // does not: it is zero at progress 0 and 1, so at 1.1 it is still zero.
        const float progress = std::clamp(t, 0.0f, 1.0f);
        return LerpUnclamped(from, to, t) - Vector3(Polynomial(progress, xDeltaPolynomialCoefficient, 1) * parentSize.x,
                                                    Polynomial(progress, yDeltaPolynomialCoefficient, 1) * parentSize.y,
                                                    0);
    };
    return Tweens::To(
        &rect, [&rect] { return GetAnchoredPosition3D(rect); },
        [&rect](Vector3 position) { SetAnchoredPosition3D(rect, position); }, endRectData.AnchoredPosition3D, duration,
        path);
}

void OneShotRectTransformTween::CalculateCoefficients() {
    const RectTransform* parent = ParentRectTransform();
    const Vector2 parentSize = parent ? parent->Size() : Vector2(0);
    const Vector2 dPivot = endRectData.Pivot - startRectData.Pivot;
    const Vector2 dAnchors =
        (endRectData.AnchorMax - startRectData.AnchorMax) - (endRectData.AnchorMin - startRectData.AnchorMin);
    // The full size, with the stretch between the anchors, and not just the size delta.
    const Vector2 dSize =
        parent ? endRectData.GetLocalRect(*parent).Size() - startRectData.GetLocalRect(*parent).Size() : Vector2(0);
    // Without a size to measure in there is nothing to make up for.
    const auto coefficient = [&](int axis) {
        // The first term is the bend from pivot times size. The second takes out the part due to
        // the anchors, because the anchor point moves with the pivot and bends by the same amount.
        // Example: in a parent 200 wide, the pivot goes from 0 to 1 and the width from 100 to 200
        // with fixed anchors, which gives 1 · 100/200 = 0.5. Halfway the position is moved by 0.5
        // · 0.5 · 0.5 · 200 = 25 to the left, and the left edge is at -25 - 0.5 · 150 = -100,
        // midway between 0 and -200.
        return parentSize[axis] == 0 ? 0
                                     : dPivot[axis] * (dSize[axis] / parentSize[axis]) - dAnchors[axis] * dPivot[axis];
    };
    yDeltaPolynomialCoefficient = coefficient(1);
    xDeltaPolynomialCoefficient = coefficient(0);
}

float OneShotRectTransformTween::Polynomial(float x, float a, float b) {
    // With b = 1 this is zero at both ends and largest in the middle, at a/4, so the start and the
    // target are met exactly.
    return -(x * x * a - x * a * b);
}

}  // namespace Praxim
