#pragma once

#include "engine/tween/Tween.h"
#include "framework/foundation/rectangles/RectAnchors.h"

/// Sizing and placing rectangles. RectAnchors.h and RectTweens.h have more of this namespace.
namespace Praxim::RectTransformExtensions {

inline float GetWidth(const RectTransform& rect) {
    return rect.Size().x;
}
inline float GetHeight(const RectTransform& rect) {
    return rect.Size().y;
}
inline void SetWidth(RectTransform& rect, float width) {
    rect.SetSize(Axis::Horizontal, width);
}
inline void SetHeight(RectTransform& rect, float height) {
    rect.SetSize(Axis::Vertical, height);
}

// The distance of one edge from its anchor, inwards.
void SetLeft(RectTransform& rect, float inset);
void SetRight(RectTransform& rect, float inset);
void SetTop(RectTransform& rect, float inset);
void SetBottom(RectTransform& rect, float inset);

/// Keeps the pivot.
void FillParent(RectTransform& rect);
/// Back to a scale of 1; nothing for none.
void SetDefaultScale(RectTransform* rect);
/// Makes it as large at a scale of 1 as it looks now.
void ConvertScalingToSize(RectTransform& rect);
/// Its size or, while it has none, the one that it asks the layout for.
Vector2 GetActualSize(const RectTransform& rect);

Vector3 GetAnchoredPosition3D(const RectTransform& rect);
void SetAnchoredPosition3D(RectTransform& rect, Vector3 position);

// These two move the rectangle.
void SetPivotAndAnchors(RectTransform& rect, Vector2 point);
void SetPivot(RectTransform& rect, RectCorner corner);

// These put the pivot or a corner on a point of the parent's space.
void SetPositionOfPivot(RectTransform& rect, Vector2 position);
void SetCornerPosition(RectTransform& rect, RectCorner corner, Vector2 position);
inline void SetLeftBottomPosition(RectTransform& rect, Vector2 position) {
    SetCornerPosition(rect, RectCorner::BottomLeft, position);
}
inline void SetLeftTopPosition(RectTransform& rect, Vector2 position) {
    SetCornerPosition(rect, RectCorner::TopLeft, position);
}
inline void SetRightBottomPosition(RectTransform& rect, Vector2 position) {
    SetCornerPosition(rect, RectCorner::BottomRight, position);
}
inline void SetRightTopPosition(RectTransform& rect, Vector2 position) {
    SetCornerPosition(rect, RectCorner::TopRight, position);
}

/// Takes no account of rotation and scale.
void SetPivotWithoutMoving(RectTransform& rect, Vector2 pivot);
/// The maximum is raised to the minimum where it lies below it.
void SetAnchorsWithoutMoving(RectTransform& rect, Vector2 min, Vector2 max, bool unclamped = false);
/// Moves the anchors onto its edges, so that it grows with its parent from now on, and centres the pivot.
void MatchAnchorsToSize(RectTransform& rect);

/// The upright rectangle around it, in screen pixels. Throws `InvalidOperationException` outside a canvas.
Rect GetScreenRect(const RectTransform& rect);
/// In pixels; 0 inside.
float GetDistanceToPoint(const RectTransform& rect, Vector2 screenPosition);
/// Gives it that size, and that centre as its anchored position.
void SetScreenRect(RectTransform& rect, const Rect& place);

/// Tweens of an edge's distance from its anchor, with the rectangle as their target; with snapping they write whole
/// numbers.
Tween DOOffsetMin(RectTransform& rect, Vector2 endValue, float duration, bool snapping = false);
Tween DOOffsetMax(RectTransform& rect, Vector2 endValue, float duration, bool snapping = false);

}  // namespace Praxim::RectTransformExtensions
