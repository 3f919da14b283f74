/*
 * Draws images with rounded corners, and borders that follow such corners. The setters keep the
 * roundings in fields and pass them on to the base image as radii. A rounded image either leaves
 * its mesh to the base or builds it from four corner fans and the sides between them, noting each
 * corner's point count for later index queries. A border replaces that mesh with a band between an
 * outer and an inner arc at each corner. Both go round clockwise from the top left, and their
 * index arithmetic depends on the order in which vertices are added.
 */
#include "framework/styling/graphics/RoundedImage.h"

#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"

namespace Praxim {

void RoundedImage::Describe(TypeBuilder<RoundedImage>& type) {
    type.Base<Image>()
        .Field("topLeftRounding", &RoundedImage::topLeftRounding, &RoundedImage::SetTopLeftRounding)
        .Field("topRightRounding", &RoundedImage::topRightRounding, &RoundedImage::SetTopRightRounding)
        .Field("bottomRightRounding", &RoundedImage::bottomRightRounding, &RoundedImage::SetBottomRightRounding)
        .Field("bottomLeftRounding", &RoundedImage::bottomLeftRounding, &RoundedImage::SetBottomLeftRounding)
        .Field("preserveAspectMode", &RoundedImage::preserveAspectMode, &RoundedImage::SetPreserveAspectMode)
        .Field("usePivotOffset", &RoundedImage::usePivotOffset, &RoundedImage::SetUsePivotOffset)
        .Method("SetUniformRounding", &RoundedImage::SetUniformRounding);
}

RoundedImage::RoundedImage() {
    SetRadius(Rounding());
}

// Passes the radii and the fit to the base once more, so that they match the fields as they stand
// at creation.
void RoundedImage::OnCreated() {
    Image::OnCreated();
    SetRadius(Rounding());
    SetPreserveAspectMode(preserveAspectMode);
}

// `corner` refers to the field itself, so the new value has to be in place before the radii are
// collected again.
void RoundedImage::SetRounding(float& corner, float value) {
    if (corner == value) return;
    corner = value;
    SetRadius(Rounding());
}

void RoundedImage::SetUniformRounding(float value) {
    if (Rounding() == CornerRadii(value)) return;
    topLeftRounding = topRightRounding = bottomRightRounding = bottomLeftRounding = value;
    SetRadius(Rounding());
}

void RoundedImage::SetPreserveAspectMode(PreserveAspectMode value) {
    static constexpr PictureFit Fits[]{PictureFit::Stretch, PictureFit::Contain, PictureFit::Cover};
    // Checked before the table is read and before the field changes, so a bad value leaves the old
    // mode in force. A negative one becomes huge in the cast and is refused too.
    if (static_cast<size_t>(value) >= std::size(Fits)) throw ArgumentOutOfRangeException("preserveAspectMode");
    preserveAspectMode = value;
    SetFit(Fits[static_cast<size_t>(value)]);
}

float RoundedImage::ImageWidth() const {
    return DrawnRect().width;
}

float RoundedImage::ImageHeight() const {
    return DrawnRect().height;
}

// The table is indexed by the value of `corner`, so its order has to stay that of the enumeration.
float RoundedImage::ActualRounding(Corner corner) const {
    const float requested[]{topLeftRounding, topRightRounding, bottomRightRounding, bottomLeftRounding};
    return std::clamp(requested[static_cast<size_t>(corner)], 0.0f, MaxRounding() / 2);
}

// A corner takes one centre vertex and then its arc, so with 7 points each, corner 2 starts at 16.
// The counts are those of the last FillCorners; an index outside 1 to 3 gives 0.
int RoundedImage::GetCornerVertexIndex(int cornerIndex) const {
    if (cornerIndex < 1 || cornerIndex > 3) return 0;
    int index = 0;
    for (int corner = 0; corner < cornerIndex; ++corner) index += cornerVertices[corner] + 1;
    return index;
}

void RoundedImage::FillMesh(Mesh& mesh) {
    // The filled shape that keeps to the pivot is the image's own, with its soft edges.
    if (Mode() != ImageMode::Simple || (FillCenter() && usePivotOffset)) return Image::FillMesh(mesh);
    FillCorners(mesh);
}

// Builds the shape for simple images that are hollow or do not keep to the pivot. An empty
// rectangle or a colour without opacity adds nothing.
void RoundedImage::FillCorners(Mesh& mesh) {
    Rect rect = SnapsToPixels() ? SnappedRect() : GetRectTransform().GetRect();
    if (rect.IsEmpty() || !(GetColor().a > 0)) return;
    const Vector2 picture = GetSprite() ? GetSprite()->Size() : Vector2();
    const Vector2 pivot = usePivotOffset ? glm::clamp(GetRectTransform().Pivot(), 0.0f, 1.0f) : Vector2(0.5f);
    // The picture's size at a scale, placed in the rectangle as the pivot says.
    const auto placed = [&](float scale) {
        const Vector2 size = picture * scale;
        const Vector2 min = rect.Min() + (rect.Size() - size) * pivot;
        return Rect::FromCorners(min, min + size);
    };
    const bool hasPicture = picture.x > 0 && picture.y > 0;
    const Vector2 ratio = hasPicture ? rect.Size() / picture : Vector2(1);
    // NoClipping shrinks the shape itself to the picture, while Clipping keeps the shape and lets
    // only the texture area overhang. A 50 by 50 picture in 200 by 100 has ratios 4 and 2: the
    // first gives a shape of 100 by 100, the second a texture area of 200 by 200.
    if (hasPicture && preserveAspectMode == PreserveAspectMode::NoClipping) rect = placed(std::min(ratio.x, ratio.y));
    const Rect area =
        hasPicture && preserveAspectMode == PreserveAspectMode::Clipping ? placed(std::max(ratio.x, ratio.y)) : rect;

    // Half the shorter side, so that two full radii just meet: 50 for a shape of 200 by 100.
    const float largest = std::min(rect.width, rect.height) / 2;
    const std::array<float, 4> radii{
        std::clamp(topLeftRounding, 0.0f, largest), std::clamp(topRightRounding, 0.0f, largest),
        std::clamp(bottomRightRounding, 0.0f, largest), std::clamp(bottomLeftRounding, 0.0f, largest)};
    constexpr std::array<Vector2, 4> Signs{{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};
    const Vector2 center = rect.Center();
    const Brush brush{GetColor(), PixelSize(), area, GetSprite() ? GetSprite()->Uv() : WholeTexture};
    std::array<int, 4> centres{};
    std::vector<int> outline;
    for (int corner = 0; corner < 4; ++corner) {
        const float radius = radii[corner];
        const Vector2 arcCentre = center + Signs[corner] * (rect.Size() / 2.0f - Vector2(radius));
        // A centre past the middle of the shape is held at the middle, so that the sides never cross.
        const Vector2 sign = Signs[corner];
        const Vector2 held{sign.x < 0 ? std::min(arcCentre.x, center.x) : std::max(arcCentre.x, center.x),
                           sign.y < 0 ? std::min(arcCentre.y, center.y) : std::max(arcCentre.y, center.y)};
        // A radius of 100 gets 10 points and small ones 7. The minimum also keeps `points - 1`,
        // the divisor of the angle, above zero.
        const int points = cornerVertices[corner] = std::max(7, RoundToInt(radius * 0.1f));
        // The centre goes in before its arc, so arc point k has the index centre + 1 + k, which
        // the triangles below rely on.
        centres[corner] = mesh.AddVertex(brush.At(held));
        for (int k = 0; k < points; ++k) {
            // Each corner sweeps a quarter turn clockwise: the top left from pointing left to
            // pointing up, the top right from up to right, and so on.
            const float angle = RoundedBorder::QuarterTurn * (2 - corner - static_cast<float>(k) / (points - 1));
            outline.push_back(mesh.AddVertex(brush.At(arcCentre + Vector2(std::cos(angle), std::sin(angle)) * radius)));
        }
    }
    // The middle is the quadrilateral between the four centres; left out, it is the opening of a
    // hollow shape.
    if (FillCenter()) {
        mesh.AddTriangle(centres[0], centres[1], centres[3]);
        mesh.AddTriangle(centres[3], centres[1], centres[2]);
    }
    for (int corner = 0; corner < 4; ++corner) {
        const int v = centres[corner], points = cornerVertices[corner], next = centres[(corner + 1) % 4];
        for (int k = 0; k + 1 < points; ++k) mesh.AddTriangle(v, v + k + 1, v + k + 2);
        // The side up to the next corner: from this arc's last point, v + points, to the next
        // arc's first, next + 1, and back to both centres.
        mesh.AddTriangle(v, v + points, next + 1);
        mesh.AddTriangle(v, next + 1, next);
    }
    if (brush.Pixel <= 0) return;
    Shapes::Feather(mesh, outline, brush.Pixel);
    const Vector2 opening = mesh.Vertices()[centres[1]].Position - mesh.Vertices()[centres[3]].Position;
    if (!FillCenter() && opening.x > brush.Pixel && opening.y > brush.Pixel) {
        // Listed counterclockwise, against the direction of the outline, because this edge faces
        // into the opening.
        const std::array hole{centres[3], centres[2], centres[1], centres[0]};
        Shapes::Feather(mesh, hole, brush.Pixel);
    }
}

void RoundedBorder::Describe(TypeBuilder<RoundedBorder>& type) {
    type.Base<RoundedImage>()
        .Field("width", &RoundedBorder::width, &RoundedBorder::SetWidth)
        .Method("SetUniformRounding", &RoundedBorder::SetUniformRounding);
}

RoundedBorder::RoundedBorder() {
    // A border whose corners all lack a radius draws nothing, so it starts with one.
    RoundedImage::SetUniformRounding(10);
}

// A parabola that is 0 at 0 and at 1 and peaks with 0.25 at 0.5.
float RoundedBorder::CubicLerp(float x) {
    return x - x * x;
}

// Every corner takes the same number of outer and then inner points, with no centre vertex: with 7
// points, corner 2 starts at 28.
int RoundedBorder::GetCornerVertexIndex(int corner) const {
    return corner > 0 && corner < 4 ? corner * 2 * PointsPerCorner() : 0;
}

// The top left radius sets the count for all corners, so their arcs pair up evenly. A radius of
// 100 with a largest rounding of 200 gives 100 * (0.25 * 0.125 + 0.125), about 15.6, and so 16
// points; small radii get 7.
int RoundedBorder::PointsPerCorner() const {
    const float topLeft = ActualRounding(Corner::TopLeft), largest = MaxRounding();
    const float share = largest > 0 ? topLeft / largest : 0;
    return std::max(7, RoundToInt(topLeft * (CubicLerp(share) * 0.125f + 0.125f)));
}

void RoundedBorder::FillMesh(Mesh& mesh) {
    const Rect rect = DrawnRect();
    const std::array<float, 4> radii{ActualRounding(Corner::TopLeft), ActualRounding(Corner::TopRight),
                                     ActualRounding(Corner::BottomRight), ActualRounding(Corner::BottomLeft)};
    if (rect.IsEmpty() || !(width > 0) || std::ranges::max(radii) <= 0) return;

    // Each corner is an arc of outer points and one of inner points, the inner ones `width` of the way to the
    // corner's centre; a corner without a radius is its point of the rectangle, where the band comes to nothing.
    constexpr std::array<Vector2, 4> Signs{{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};
    // Indices start from what the mesh already holds, so earlier vertices are not disturbed.
    const int points = PointsPerCorner(), first = mesh.VertexCount();
    const Brush brush = MakeBrush();
    for (int corner = 0; corner < 4; ++corner) {
        const float radius = radii[corner];
        const Vector2 center = rect.Center() + Signs[corner] * (rect.Size() / 2.0f - Vector2(radius));
        for (int i = 0; i < points; ++i) {
            const float angle = QuarterTurn * (2 - corner - static_cast<float>(i) / (points - 1));
            const Vector2 outer = center + Vector2(std::cos(angle), std::sin(angle)) * radius;
            mesh.AddVertex(brush.At(outer));
        }
        for (int i = 0; i < points; ++i) {
            // Reads back the outer point just added, so the vertex order here must agree with
            // GetCornerVertexIndex. With a radius of 20 and a width of 0.25 the inner arc has a
            // radius of 15.
            const Vector2 outer = mesh.Vertices()[first + GetCornerVertexIndex(corner) + i].Position;
            mesh.AddVertex(brush.At(outer + (center - outer) * width));
        }
    }
    std::vector<int> outline, hole;
    for (int corner = 0; corner < 4; ++corner) {
        const int v = first + GetCornerVertexIndex(corner), next = first + GetCornerVertexIndex((corner + 1) % 4);
        for (int j = 0; j + 1 < points; ++j) {
            mesh.AddTriangle(v + j, v + j + 1, v + points + j);
            mesh.AddTriangle(v + j + 1, v + points + j + 1, v + points + j);
        }
        // Closes the band along the side, from this corner's last outer and inner points to the
        // next corner's first ones; the remainder brings the last corner back to the first.
        mesh.AddTriangle(v + 2 * points - 1, v + points - 1, next);
        mesh.AddTriangle(next, next + points, v + 2 * points - 1);
        for (int i = 0; i < points; ++i) outline.push_back(v + i);
        for (int i = 0; i < points; ++i) hole.push_back(v + points + i);
    }
    if (brush.Pixel <= 0) return;
    Shapes::Feather(mesh, outline, brush.Pixel);
    // Past the centres the inner edge folds over itself and has no inside to smooth.
    if (width < 1) {
        // The inner points were gathered in the outline's direction; the edge of a hole has to run
        // the other way.
        std::ranges::reverse(hole);
        Shapes::Feather(mesh, hole, brush.Pixel);
    }
}

}  // namespace Praxim
