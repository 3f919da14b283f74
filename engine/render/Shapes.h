#pragma once

#include <span>

#include "engine/render/Mesh.h"

namespace Praxim {

/// Markup gives one to four numbers, in the order of a style sheet.
struct CornerRadii {
    float topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;

    constexpr CornerRadii(float all = 0) : CornerRadii(all, all, all, all) {}
    constexpr CornerRadii(float topLeft, float topRight, float bottomRight, float bottomLeft)
        : topLeft(topLeft), topRight(topRight), bottomRight(bottomRight), bottomLeft(bottomLeft) {}

    bool operator==(const CornerRadii&) const = default;
};

/// How a shape is painted.
struct Brush {
    Color32 Color = Praxim::Color::White();
    /// The size of a screen pixel in the mesh's units. Edges fade out over this width; zero leaves them hard.
    float Pixel = 1;
    /// The texture coordinates `Uv` are spread over `Area`.
    Rect Area;
    Rect Uv = WholeTexture;

    Vertex At(Vector2 position, float opacity = 1) const;
};

/// Adds shapes with smooth edges to a mesh. Nothing is added for an empty rectangle, and radii are limited to half of
/// its shorter side.
namespace Shapes {

void AddRoundedRect(Mesh& mesh, const Rect& rect, CornerRadii radii, const Brush& brush);
void AddCircle(Mesh& mesh, Vector2 center, float radius, const Brush& brush);

/// A band along the inside of the rectangle's edge.
void AddBorder(Mesh& mesh, const Rect& rect, CornerRadii radii, float width, const Brush& brush);

/// A rounded rectangle that fades out from `blur` inside its edge to `blur` outside it. A hollow one lacks the middle,
/// which saves drawing what an opaque card will cover.
void AddShadow(Mesh& mesh, const Rect& rect, CornerRadii radii, float blur, const Brush& brush, bool hollow = false);

/// A line through the points, with round ends.
void AddLine(Mesh& mesh, std::span<const Vector2> points, float width, const Brush& brush);

/// Smooths the edge of a shape that the mesh already holds. The outline is a closed loop of vertex indices that has
/// the shape on its right: clockwise around it, anticlockwise around a hole. Its vertices move in by half a pixel.
void Feather(Mesh& mesh, std::span<const int> outline, float pixel);

/// Keeps what lies on the side of a line that the unit vector `normal` points to.
void Cut(Mesh& mesh, Vector2 point, Vector2 normal, float pixel);

/// Keeps the slice that starts in the direction `from` and sweeps anticlockwise, both in radians.
void CutSlice(Mesh& mesh, Vector2 center, float from, float sweep, float pixel);

}  // namespace Shapes
}  // namespace Praxim
