#pragma once

#include <array>
#include <utility>

#include "framework/foundation/rectangles/RectAnchors.h"

namespace Praxim {

/// A snapshot of all that places a rectangle in its parent. Markup can give its fields, or `rect` as for an object.
struct RectTransformData {
    static void Describe(TypeBuilder<RectTransformData>& type);

    static RectTransformData Create(const RectTransform& rect);
    /// Of scale 1.
    static RectTransformData Create(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                                    Vector3 anchoredPosition3D, Quaternion localRotation);
    static void Apply(const RectTransformData& data, RectTransform& subject, bool setAnchors = true);

    static Vector2 GetSize(const RectTransform& parent, Vector2 anchorMax, Vector2 anchorMin, Vector2 sizeDelta);
    static Rect GetLocalRect(const RectTransform& parent, Vector2 pivot, Vector2 anchorMax, Vector2 anchorMin,
                             Vector2 sizeDelta);
    /// Of that rectangle, were it in `parent`.
    static Rect GetLocalRect(const RectTransform& parent, const RectTransform& rect);

    // Where a rectangle with these values would be in a parent.

    Vector2 GetSize(const RectTransform& parent) const;
    /// In its own space, whose origin is the pivot.
    Rect GetLocalRect(const RectTransform& parent) const;
    /// Of the pivot.
    Vector3 GetLocalPosition(const RectTransform& parent) const;
    Vector3 GetWorldPosition(const RectTransform& parent) const;
    /// The corners, clockwise from the lower left, without its own rotation and scale.
    std::array<Vector3, 4> GetWorldRect(const RectTransform& parent) const;
    Vector3 GetAnchorWorldPosition(const RectTransform& parent, RectCorner corner) const;
    /// The minimum and maximum anchor that span the same area under another parent.
    std::pair<Vector2, Vector2> TransformAnchors(const RectTransform& oldParent, const RectTransform& newParent) const;

    bool operator==(const RectTransformData&) const = default;

    Vector2 AnchorMin, AnchorMax;
    Vector2 Pivot{0.5f};
    Vector2 SizeDelta;
    Vector3 AnchoredPosition3D;
    Quaternion LocalRotation;
    Vector3 Scale{1};
};

}  // namespace Praxim
