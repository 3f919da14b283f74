#pragma once

#include "engine/scene/RectTransform.h"

namespace Praxim {

enum class RectCorner { TopLeft, TopRight, BottomRight, BottomLeft };

/// Where a rectangle's anchors are, in one space or another. Those that take no container use the parent, and throw
/// `NullReferenceException` when there is none.
namespace RectTransformExtensions {

RectTransform& GetParentRectTransform(const RectTransform& rect);
/// That of the outermost canvas, or else of the root object.
RectTransform& GetRootRectTransform(const RectTransform& rect);

Vector2 GetAnchorCornerNormalizedPosition(Vector2 anchorMax, Vector2 anchorMin, RectCorner corner);
Vector2 GetAnchorCornerNormalizedPosition(const RectTransform& rect, RectCorner corner);
Vector2 NormalizedAnchorPositionToLocalPosition(const RectTransform& container, Vector2 anchorMax, Vector2 anchorMin,
                                                RectCorner corner);
Vector2 GetAnchorLocalPosition(const RectTransform& rect, RectCorner corner);
Vector3 GetAnchorWorldPosition(const RectTransform& container, Vector2 anchorMax, Vector2 anchorMin, RectCorner corner);
Vector3 GetAnchorWorldPosition(const RectTransform& rect, RectCorner corner);
/// In the space of `canvasRoot`, by default the root.
Vector2 GetAnchorCanvasPosition(const RectTransform& rect, RectCorner corner,
                                const RectTransform* canvasRoot = nullptr);
Vector2 GetAnchorCanvasPositionNormalized(const RectTransform& rect, RectCorner corner);

// The size of the area between the anchors.
Vector2 GetAnchorsNormalizedSize(const RectTransform& rect);
Vector2 GetAnchorsLocalSize(const RectTransform& rect);
Vector2 GetAnchorsWorldSize(const RectTransform& rect);
Vector2 GetAnchorsCanvasSize(const RectTransform& rect, const RectTransform* canvas = nullptr);
Vector2 GetAnchorsCanvasNormalizedSize(const RectTransform& rect);
/// As it would be in another parent, and never negative.
Vector2 GetAnchorSize(const RectTransform& child, const RectTransform& parent);

/// The normalised point of one rectangle that lies where a normalised point of another does.
Vector2 TransformAnchorCoordinate(Vector2 anchorCoordinate, const RectTransform& from, const RectTransform& to);

}  // namespace RectTransformExtensions
}  // namespace Praxim
