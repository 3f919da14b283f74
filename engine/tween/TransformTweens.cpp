/*
 * Builds tweens for the properties of a transform out of pairs of getter and setter. `Whole`
 * animates a complete value and `OneAxis` a single component of it; both pass the transform to
 * `To` as the owner and then set it as the target, by which the tween can be found again. Rotation
 * by an angle, punches and shakes need more than a fixed end value and call `To`, `Punch` or
 * `Shake` themselves, with the same owner and target.
 */
#include "engine/tween/TransformTweens.h"

namespace Praxim::Tweens {
namespace {

// `Owner` and `T` are deduced from several arguments that must agree: the getter has to return by
// value exactly what the setter takes, and both have to be declared in the class of `owner`
// itself, as a pointer to an inherited member has the type of the base class.
template <class Owner, class T>
Tween Whole(Owner& owner, T (Owner::*get)() const, void (Owner::*set)(T), T end, float duration) {
    return To(&owner, get, set, end, duration).SetTarget(owner);
}

/// Leaves the other axes to whatever else moves them.
template <class Owner, class T>
Tween OneAxis(Owner& owner, T (Owner::*get)() const, void (Owner::*set)(T), Axis axis, float end, float duration) {
    // Whatever is not horizontal becomes index 1, so a third component is out of reach.
    const int index = axis == Axis::Horizontal ? 0 : 1;
    // The functions hold a bare reference, so they rely on the tween ending with its owner.
    const auto read = [&owner, get, index] { return (owner.*get)()[index]; };
    const auto write = [&owner, get, set, index](float value) {
        // Read afresh for each write: if another tween has set y to 7 meanwhile, writing 5 to x
        // gives (5, 7), and two tweens on different axes can run together.
        T whole = (owner.*get)();
        whole[index] = value;
        (owner.*set)(whole);
    };
    return To(&owner, read, write, end, duration).SetTarget(owner);
}

}  // namespace

Tween Move(Transform& transform, Vector3 worldPosition, float duration) {
    return Whole(transform, &Transform::Position, &Transform::SetPosition, worldPosition, duration);
}

Tween LocalMove(Transform& transform, Vector3 position, float duration) {
    return Whole(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, position, duration);
}

Tween LocalMove(Transform& transform, Axis axis, float position, float duration) {
    return OneAxis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, axis, position, duration);
}

Tween LocalRotate(Transform& transform, Quaternion rotation, float duration) {
    return Whole(transform, &Transform::LocalRotation, &Transform::SetLocalRotation, rotation, duration);
}

// The angles become a rotation before the tween is made, so whole turns are lost: 270 degrees
// about an axis is the same end as -90, and 360 is no turn at all.
Tween LocalRotate(Transform& transform, Vector3 degrees, float duration) {
    return LocalRotate(transform, FromEuler(degrees), duration);
}

Tween LocalRotateBy(Transform& transform, Vector3 degrees, float duration) {
    // Scales the angles instead of blending two rotations: 360 degrees at a `t` of 0.5 gives 180,
    // where an end rotation of 360 could not be told from the start. The end value is ignored,
    // which is why the call passes an empty one.
    const auto turn = [degrees](Quaternion start, Quaternion, float t) { return start * FromEuler(degrees * t); };
    return To(&transform, &Transform::LocalRotation, &Transform::SetLocalRotation, {}, duration, turn)
        .SetTarget(transform);
}

Tween Scale(Transform& transform, Vector3 scale, float duration) {
    return Whole(transform, &Transform::LocalScale, &Transform::SetLocalScale, scale, duration);
}

// Goes through the vector overload, so it writes the whole scale and overrides tweens of a single
// axis.
Tween Scale(Transform& transform, float scale, float duration) {
    return Scale(transform, Vector3(scale), duration);
}

Tween Scale(Transform& transform, Axis axis, float scale, float duration) {
    return OneAxis(transform, &Transform::LocalScale, &Transform::SetLocalScale, axis, scale, duration);
}

Tween PunchPosition(Transform& transform, Vector3 punch, float duration, PunchSettings settings) {
    return Punch(&transform, &Transform::LocalPosition, &Transform::SetLocalPosition, punch, duration, settings)
        .SetTarget(transform);
}

Tween PunchScale(Transform& transform, Vector3 punch, float duration, PunchSettings settings) {
    return Punch(&transform, &Transform::LocalScale, &Transform::SetLocalScale, punch, duration, settings)
        .SetTarget(transform);
}

// Works on Euler angles rather than the quaternion, so that the strength and the value are both
// vectors in degrees.
Tween ShakeRotation(Transform& transform, Vector3 degrees, float duration, ShakeSettings settings) {
    return Shake(&transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, degrees, duration, settings)
        .SetTarget(transform);
}

Tween AnchoredPosition(RectTransform& rect, Vector2 position, float duration) {
    return Whole(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, position, duration);
}

Tween AnchoredPosition(RectTransform& rect, Axis axis, float position, float duration) {
    return OneAxis(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, axis, position,
                   duration);
}

Tween SizeDelta(RectTransform& rect, Vector2 size, float duration) {
    return Whole(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, size, duration);
}

Tween SizeDelta(RectTransform& rect, Axis axis, float size, float duration) {
    return OneAxis(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, axis, size, duration);
}

// Both components are written on every update; unlike position and size, the anchors, pivot and
// offsets have no overload for one axis.
Tween AnchorMin(RectTransform& rect, Vector2 anchor, float duration) {
    return Whole(rect, &RectTransform::AnchorMin, &RectTransform::SetAnchorMin, anchor, duration);
}

Tween AnchorMax(RectTransform& rect, Vector2 anchor, float duration) {
    return Whole(rect, &RectTransform::AnchorMax, &RectTransform::SetAnchorMax, anchor, duration);
}

Tween Pivot(RectTransform& rect, Vector2 pivot, float duration) {
    return Whole(rect, &RectTransform::Pivot, &RectTransform::SetPivot, pivot, duration);
}

Tween OffsetMin(RectTransform& rect, Vector2 offset, float duration) {
    return Whole(rect, &RectTransform::OffsetMin, &RectTransform::SetOffsetMin, offset, duration);
}

Tween OffsetMax(RectTransform& rect, Vector2 offset, float duration) {
    return Whole(rect, &RectTransform::OffsetMax, &RectTransform::SetOffsetMax, offset, duration);
}

}  // namespace Praxim::Tweens
