/*
 * Draws a disc or ring around the pivot and tests pointer hits against the same radius. `FillMesh`
 * first adds the full shape and then cuts it down to the filled arc, so the cut must come after
 * the shape. The radius comes from the rectangle's size and pivot, and the ring's width from the
 * thickness, limited by the same choice of side.
 */
#include "framework/styling/graphics/CircleGraphic.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"

namespace Praxim {

void CircleGraphic::Describe(TypeBuilder<CircleGraphic>& type) {
    type.Base<Graphic>()
        .Field("raycastFilter", &CircleGraphic::raycastFilter)
        .Field("radiusControlledBy", &CircleGraphic::radiusControlledBy)
        .Field("fillPercent", &CircleGraphic::fillPercent, &CircleGraphic::SetFillPercent)
        .Field("fillDirection", &CircleGraphic::fillDirection)
        .Field("fillStartDegrees", &CircleGraphic::fillStartDegrees)
        .Field("border", &CircleGraphic::border)
        .Field("thickness", &CircleGraphic::thickness)
        .Field("segments", &CircleGraphic::segments)
        .Method("ForceUpdate", &CircleGraphic::ForceUpdate);
}

void CircleGraphic::SetFillPercent(float value) {
    // Compared before clamping: at 100, a value of 150 passes, is stored as 100 and still marks
    // the mesh dirty.
    if (std::abs(value - fillPercent) <= 0.001f) return;
    fillPercent = std::clamp(value, 0.0f, 100.0f);
    MarkMeshDirty();
}

float CircleGraphic::GetRadius(RadiusSource source) const {
    const RectTransform& rect = GetRectTransform();
    const Vector2 size = rect.Size();
    // The distance from the pivot to the left or bottom edge. A 200 by 100 rectangle with a
    // centred pivot gives 100 by width and 50 by height; a pivot of 0 on an axis gives no radius
    // there.
    const float byWidth = std::abs(rect.Pivot().x * size.x), byHeight = std::abs(rect.Pivot().y * size.y);
    switch (source) {
        case RadiusSource::Width: return byWidth;
        case RadiusSource::Height: return byHeight;
        case RadiusSource::LongestSide: return size.x > size.y ? byWidth : byHeight;
        case RadiusSource::ShortestSide: return size.x < size.y ? byWidth : byHeight;
    }
    throw ArgumentOutOfRangeException("radiusControlledBy");
}

float CircleGraphic::GetRegulatedThickness() const {
    const Vector2 size = GetRectTransform().Size();
    float side = 0;
    switch (radiusControlledBy) {
        case RadiusSource::Width: side = size.x; break;
        case RadiusSource::Height: side = size.y; break;
        case RadiusSource::LongestSide: side = std::max(size.x, size.y); break;
        case RadiusSource::ShortestSide: side = std::min(size.x, size.y); break;
        default: throw ArgumentOutOfRangeException("radiusControlledBy");
    }
    // Half of the side whatever the pivot is; a negative thickness becomes 0.
    return std::clamp(thickness, 0.0f, side / 2);
}

bool CircleGraphic::TakesHitAt(Vector2 local) const {
    if (raycastFilter == RaycastFilterType::Rect) return true;
    const float radius = GetRadius(radiusControlledBy), band = GetRegulatedThickness();
    // The point is measured from the pivot, where the shape is centred. The fill plays no part, so
    // the empty part of an arc takes hits as well.
    const float distance = glm::length(local);
    if (raycastFilter == RaycastFilterType::Shape || !border) return distance <= std::max(radius, radius - band);
    if (raycastFilter == RaycastFilterType::Border) {
        // A radius of 50 and a thickness of 5 take hits from 45 to 50, both included.
        return distance >= std::min(radius, radius - band) && distance <= std::max(radius, radius - band);
    }
    Logger::Error(fmt::format("Unknown RaycastFilterType : {}", static_cast<int>(raycastFilter)));
    return false;
}

void CircleGraphic::FillMesh(Mesh& mesh) {
    const float radius = GetRadius(radiusControlledBy);
    // A negative thickness passes through unlimited and puts the band outside the radius: -5 on a
    // radius of 50 runs from 50 to 55.
    const float band = thickness > 0 ? GetRegulatedThickness() : thickness;
    const float outer = std::max(radius, radius - band), inner = std::min(radius, radius - band);
    // Cut to whole steps: 30 percent of 48 segments is 14.4, so 14 steps, an arc of 105 degrees.
    // Less than one step, or no segments, draws nothing.
    const int steps = segments > 0 ? static_cast<int>(fillPercent * static_cast<float>(segments) / 100) : 0;
    if (steps <= 0 || outer <= 0) return;

    Brush brush = MakeBrush();
    const Rect square{-outer, -outer, 2 * outer, 2 * outer};
    brush.Area = square;
    if (border) {
        if (outer - inner <= 0) return;
        // Corners as round as half the square's side turn its border into a ring.
        Shapes::AddBorder(mesh, square, CornerRadii(outer), outer - inner, brush);
    } else {
        Shapes::AddCircle(mesh, {}, outer, brush);
    }
    // A full turn needs no cut.
    if (steps >= segments) return;
    constexpr float Degrees = std::numbers::pi_v<float> / 180;
    const float sweep = 360.0f / static_cast<float>(segments) * static_cast<float>(steps) * Degrees;
    const float start = fillStartDegrees * Degrees;
    // Angles grow anticlockwise, so a clockwise arc begins a sweep earlier and ends at the start
    // angle. A quarter from 90 degrees covers 0 to 90, the upper right.
    Shapes::CutSlice(mesh, {}, fillDirection == FillDirection::Clockwise ? start - sweep : start, sweep, PixelSize());
}

}  // namespace Praxim
