/*
 * Finds the anchors of a rectangle in a chain of spaces: normalised in the parent, local to the
 * parent, world and canvas. Most functions call the one for the space before and add a single
 * conversion. Positions are converted as points and sizes as vectors. Where no container or canvas
 * is given, the parent or the root stands in.
 */
#include "framework/foundation/rectangles/RectAnchors.h"

#include "framework/foundation/geometry/RectExtensions.h"

namespace Praxim::RectTransformExtensions {

using namespace RectExtensions;

RectTransform& GetParentRectTransform(const RectTransform& rect) {
    return rect.Object().Parent()->GetRectTransform();
}

RectTransform& GetRootRectTransform(const RectTransform& rect) {
    // Every object here is a rectangle, so the climb ends at the top of the tree.
    return rect.Object().Root().GetRectTransform();
}

Vector2 GetAnchorCornerNormalizedPosition(Vector2 anchorMax, Vector2 anchorMin, RectCorner corner) {
    // A number outside the enumeration would pass both tests below as false and be taken for the
    // lower left corner.
    if (corner < RectCorner::TopLeft || corner > RectCorner::BottomLeft)
        throw ArgumentOutOfRangeException("rectCorner");
    const bool right = corner == RectCorner::TopRight || corner == RectCorner::BottomRight;
    const bool top = corner == RectCorner::TopLeft || corner == RectCorner::TopRight;
    // The corners mix the two anchors: with a minimum of (0, 0) and a maximum of (1, 0.5), the top
    // left one is (0, 0.5).
    return {right ? anchorMax.x : anchorMin.x, top ? anchorMax.y : anchorMin.y};
}

Vector2 GetAnchorCornerNormalizedPosition(const RectTransform& rect, RectCorner corner) {
    return GetAnchorCornerNormalizedPosition(rect.AnchorMax(), rect.AnchorMin(), corner);
}

Vector2 NormalizedAnchorPositionToLocalPosition(const RectTransform& container, Vector2 anchorMax, Vector2 anchorMin,
                                                RectCorner corner) {
    // Unclamped, since anchors may lie outside the container. In one that begins at x = -50 and is
    // 100 wide, 0.25 is at -25.
    return NormalizedToPositionUnclamped(container.GetRect(),
                                         GetAnchorCornerNormalizedPosition(anchorMax, anchorMin, corner));
}

Vector2 GetAnchorLocalPosition(const RectTransform& rect, RectCorner corner) {
    return NormalizedAnchorPositionToLocalPosition(GetParentRectTransform(rect), rect.AnchorMax(), rect.AnchorMin(),
                                                   corner);
}

Vector3 GetAnchorWorldPosition(const RectTransform& container, Vector2 anchorMax, Vector2 anchorMin,
                               RectCorner corner) {
    return container.TransformPoint(
        {NormalizedAnchorPositionToLocalPosition(container, anchorMax, anchorMin, corner), 0});
}

Vector3 GetAnchorWorldPosition(const RectTransform& rect, RectCorner corner) {
    // Anchors are fractions of the parent, so its transform is used; the rectangle's own rotation
    // and scale have no effect.
    return GetAnchorWorldPosition(GetParentRectTransform(rect), rect.AnchorMax(), rect.AnchorMin(), corner);
}

Vector2 GetAnchorCanvasPosition(const RectTransform& rect, RectCorner corner, const RectTransform* canvasRoot) {
    const RectTransform& space = canvasRoot ? *canvasRoot : GetRootRectTransform(rect);
    // Goes through world space, so the canvas need not be the direct parent. The depth is dropped
    // in the result.
    return space.InverseTransformPoint(GetAnchorWorldPosition(rect, corner));
}

Vector2 GetAnchorCanvasPositionNormalized(const RectTransform& rect, RectCorner corner) {
    return PositionToNormalizedUnclamped(GetRootRectTransform(rect).GetRect(), GetAnchorCanvasPosition(rect, corner));
}

Vector2 GetAnchorsNormalizedSize(const RectTransform& rect) {
    // Zero on an axis where the anchors coincide, and negative where the minimum exceeds the
    // maximum.
    return rect.AnchorMax() - rect.AnchorMin();
}

Vector2 GetAnchorsLocalSize(const RectTransform& rect) {
    return GetAnchorsNormalizedSize(rect) * GetParentRectTransform(rect).Size();
}

Vector2 GetAnchorsWorldSize(const RectTransform& rect) {
    return rect.TransformVector({GetAnchorsLocalSize(rect), 0});
}

Vector2 GetAnchorsCanvasSize(const RectTransform& rect, const RectTransform* canvas) {
    // Converted as a vector, so where the canvas lies does not count.
    return (canvas ? *canvas : GetRootRectTransform(rect)).InverseTransformVector({GetAnchorsWorldSize(rect), 0});
}

Vector2 GetAnchorsCanvasNormalizedSize(const RectTransform& rect) {
    return VectorToNormalizedVector(GetRootRectTransform(rect).GetRect(), GetAnchorsCanvasSize(rect));
}

Vector2 GetAnchorSize(const RectTransform& child, const RectTransform& parent) {
    // Anchors in reverse order still give a positive size: from 0.75 to 0.25 in a parent 200 wide
    // is 100.
    return glm::abs(GetAnchorsNormalizedSize(child) * parent.Size());
}

Vector2 TransformAnchorCoordinate(Vector2 anchorCoordinate, const RectTransform& from, const RectTransform& to) {
    // Returns the very same value, without the rounding of a trip through world space.
    if (&from == &to) return anchorCoordinate;
    const Vector3 world = from.TransformPoint({NormalizedToPositionUnclamped(from.GetRect(), anchorCoordinate), 0});
    // The result may lie outside 0 to 1. Example: with a shared centre and no rotation or scale,
    // the left edge of a rectangle 100 wide is at -50, which in one 200 wide is 50/200 = 0.25.
    return PositionToNormalizedUnclamped(to.GetRect(), to.InverseTransformPoint(world));
}

}  // namespace Praxim::RectTransformExtensions
