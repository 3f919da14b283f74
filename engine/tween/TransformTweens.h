/*
 * Declares ready-made tweens for the position, rotation, scale and layout of a transform. Each
 * function returns a `Tween` handle on which delay, ease, loops and callbacks can then be set.
 * Overloads with an `Axis` write one component and keep the others as they find them, so a
 * horizontal and a vertical one can run side by side, while the vector overloads write the whole
 * value.
 */
#pragma once

#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"

/// Tweens of a transform, which is their owner and their target.
namespace Praxim::Tweens {

Tween Move(Transform& transform, Vector3 worldPosition, float duration);
Tween LocalMove(Transform& transform, Vector3 position, float duration);
// `Axis` chooses between the first two components; the third needs the vector overload.
Tween LocalMove(Transform& transform, Axis axis, float position, float duration);

/// The shortest way.
Tween LocalRotate(Transform& transform, Quaternion rotation, float duration);
// The end is a rotation, not an amount of turning: 360 degrees ends where 0 does.
Tween LocalRotate(Transform& transform, Vector3 degrees, float duration);
/// All the way, also by half a turn or more.
Tween LocalRotateBy(Transform& transform, Vector3 degrees, float duration);

Tween Scale(Transform& transform, Vector3 scale, float duration);
Tween Scale(Transform& transform, float scale, float duration);
Tween Scale(Transform& transform, Axis axis, float scale, float duration);

Tween PunchPosition(Transform& transform, Vector3 punch, float duration, PunchSettings settings = {});
Tween PunchScale(Transform& transform, Vector3 punch, float duration, PunchSettings settings = {});
Tween ShakeRotation(Transform& transform, Vector3 degrees, float duration, ShakeSettings settings = {});

Tween AnchoredPosition(RectTransform& rect, Vector2 position, float duration);
Tween AnchoredPosition(RectTransform& rect, Axis axis, float position, float duration);
Tween SizeDelta(RectTransform& rect, Vector2 size, float duration);
Tween SizeDelta(RectTransform& rect, Axis axis, float size, float duration);
Tween AnchorMin(RectTransform& rect, Vector2 anchor, float duration);
Tween AnchorMax(RectTransform& rect, Vector2 anchor, float duration);
Tween Pivot(RectTransform& rect, Vector2 pivot, float duration);
Tween OffsetMin(RectTransform& rect, Vector2 offset, float duration);
Tween OffsetMax(RectTransform& rect, Vector2 offset, float duration);

}  // namespace Praxim::Tweens
