#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Transform.h"

namespace Praxim {

enum class Axis { Horizontal, Vertical };

/// Everything that places a rectangle within its parent's.
struct RectPlacement {
    static void Describe(TypeBuilder<RectPlacement>& type);

    /// Fractions of the parent's rectangle.
    Vector2 anchorMin{0.5f}, anchorMax{0.5f};
    /// The fraction of its own rectangle that is its origin.
    Vector2 pivot{0.5f};
    /// From the anchors' point at the pivot's fraction to the pivot.
    Vector2 anchoredPosition;
    /// How much larger it is than the space between its anchors.
    Vector2 sizeDelta{100};

    static RectPlacement Stretched(Insets insets = {});
    /// Reads the `rect` attribute of markup; see docs/scenes.md. Throws `FormatException`.
    static RectPlacement Parse(std::string_view text);

    bool operator==(const RectPlacement&) const = default;
};

/// The transform that every object has: a rectangle, anchored in its parent's. A change takes effect at once, in the
/// descendants too.
class RectTransform final : public Transform {
public:
    static void Describe(TypeBuilder<RectTransform>& type);

    const RectPlacement& Placement() const { return placement; }
    void SetPlacement(const RectPlacement& value);

    Vector2 AnchorMin() const { return placement.anchorMin; }
    void SetAnchorMin(Vector2 value) { Set(&RectPlacement::anchorMin, value); }
    Vector2 AnchorMax() const { return placement.anchorMax; }
    void SetAnchorMax(Vector2 value) { Set(&RectPlacement::anchorMax, value); }
    Vector2 Pivot() const { return placement.pivot; }
    void SetPivot(Vector2 value) { Set(&RectPlacement::pivot, value); }
    Vector2 AnchoredPosition() const { return placement.anchoredPosition; }
    void SetAnchoredPosition(Vector2 value) { Set(&RectPlacement::anchoredPosition, value); }
    Vector2 SizeDelta() const { return placement.sizeDelta; }
    void SetSizeDelta(Vector2 value) { Set(&RectPlacement::sizeDelta, value); }

    /// From the lower left anchor to the lower left corner. Setting it leaves the opposite corner where it is.
    Vector2 OffsetMin() const { return placement.anchoredPosition - placement.sizeDelta * placement.pivot; }
    void SetOffsetMin(Vector2 value) { SetOffsets(value, OffsetMax()); }
    Vector2 OffsetMax() const { return OffsetMin() + placement.sizeDelta; }
    void SetOffsetMax(Vector2 value) { SetOffsets(OffsetMin(), value); }
    void SetOffsets(Vector2 min, Vector2 max);

    Vector2 Size() const { return rect.Size(); }
    /// Reaches a size with the anchors that it has.
    void SetSize(Vector2 size);
    void SetSize(Axis axis, float size);

    /// In its own space, whose origin is the pivot.
    const Rect& GetRect() const { return rect; }
    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners() const;
    /// The upright rectangle around the corners.
    Rect WorldRect() const;

    void SetLocalPosition(Vector3 value) override;

private:
    friend class SceneObject;

    void Set(Vector2 RectPlacement::* part, Vector2 value);
    Rect ParentRect() const;
    Vector2 AnchorPoint() const;
    /// Works out the rectangle and the position again, and those of the descendants that depend on them.
    void Refresh();
    void RefreshSubtree();
    bool Recompute();

    RectPlacement placement;
    Rect rect{-50, -50, 100, 100};
};

}  // namespace Praxim
