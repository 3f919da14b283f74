#pragma once

#include <memory>

#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

/// A disc, or a ring, or an arc of either, centred on its rectangle's pivot. The arc starts at `fillStartDegrees`
/// (anticlockwise from the right; 90 is straight up), grows in `fillDirection`, and covers `fillPercent` of a turn in
/// whole steps of one `segments`-th. Pointers hit its rectangle, or with `raycastFilter` only its disc or its ring.
class CircleGraphic final : public Graphic {
public:
    enum class RadiusSource { Width, Height, LongestSide, ShortestSide };
    enum class FillDirection { CounterClockwise, Clockwise };
    /// `Border` takes hits on the ring alone, and is `Shape` on a disc.
    enum class RaycastFilterType { Rect, Shape, Border };

    static void Describe(TypeBuilder<CircleGraphic>& type);

    const std::shared_ptr<const Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<const Texture> value) { SetAndRefill(texture, std::move(value)); }
    std::shared_ptr<const Texture> MainTexture() const override { return texture; }

    /// 0 to 100. A change below a thousandth is ignored.
    float FillPercent() const { return fillPercent; }
    void SetFillPercent(float value);
    // These take effect at the next rebuild: call `ForceUpdate` after them.
    float FillStartDegrees() const { return fillStartDegrees; }
    void SetFillStartDegrees(float value) { fillStartDegrees = value; }
    bool Border() const { return border; }
    void SetBorder(bool value) { border = value; }
    float Thickness() const { return thickness; }
    void SetThickness(float value) { thickness = value; }
    void ForceUpdate() { MarkMeshDirty(); }
    RaycastFilterType RaycastFilter() const { return raycastFilter; }
    void SetRaycastFilter(RaycastFilterType value) { raycastFilter = value; }

    /// Throw `ArgumentOutOfRangeException` for a source that is none of the four.
    float GetRadius(RadiusSource source) const;
    /// The thickness, limited to half of the side that the radius follows.
    float GetRegulatedThickness() const;

    bool TakesHitAt(Vector2 local) const override;

protected:
    void FillMesh(Mesh& mesh) override;

private:
    std::shared_ptr<const Texture> texture;
    RaycastFilterType raycastFilter = RaycastFilterType::Rect;
    RadiusSource radiusControlledBy = RadiusSource::ShortestSide;
    float fillPercent = 100;
    FillDirection fillDirection = FillDirection::Clockwise;
    float fillStartDegrees = 90;
    bool border = false;
    float thickness = 5;
    int segments = 48;
};

}  // namespace Praxim
