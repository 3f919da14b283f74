#pragma once

#include <algorithm>
#include <array>
#include <numbers>

#include "engine/ui/graphics/Image.h"

namespace Praxim {

/// An image whose four corners are rounded separately. A radius stops at half of the shorter side, which a rebuild
/// works out again for the rectangle's new size; the style sheet's "border-radius" sets all four.
class RoundedImage : public Image {
public:
    /// How the picture's aspect ratio is kept: not at all, by fitting the shape to it, or by letting it overflow the
    /// shape and be cut off. The pivot says which side a fitted shape keeps to.
    enum class PreserveAspectMode { Stretch, NoClipping, Clipping };
    enum class Corner { TopLeft, TopRight, BottomRight, BottomLeft };

    static void Describe(TypeBuilder<RoundedImage>& type);

    RoundedImage();

    float TopLeftRounding() const { return topLeftRounding; }
    void SetTopLeftRounding(float value) { SetRounding(topLeftRounding, value); }
    float TopRightRounding() const { return topRightRounding; }
    void SetTopRightRounding(float value) { SetRounding(topRightRounding, value); }
    float BottomRightRounding() const { return bottomRightRounding; }
    void SetBottomRightRounding(float value) { SetRounding(bottomRightRounding, value); }
    float BottomLeftRounding() const { return bottomLeftRounding; }
    void SetBottomLeftRounding(float value) { SetRounding(bottomLeftRounding, value); }

    /// Gives all four corners that radius, unless all four have it already.
    void SetUniformRounding(float value);

    PreserveAspectMode GetPreserveAspectMode() const { return preserveAspectMode; }
    void SetPreserveAspectMode(PreserveAspectMode value);
    /// Whether a fitted or covering picture keeps to the pivot's side; without it, it is centred.
    bool UsePivotOffset() const { return usePivotOffset; }
    void SetUsePivotOffset(bool value) { SetAndRefill(usePivotOffset, value); }

    /// Asks for the shape to be built again.
    void ForceUpdate() { MarkMeshDirty(); }
    /// With the centre fill off, two triangles fewer: the middle stays open and the shape is a frame.
    int GetIndexCount(int vertexCount) const { return vertexCount * 3 + (FillCenter() ? 6 : 0); }
    /// The centre vertex of a corner in the last shape built as a frame or centred: each corner's centre comes before
    /// its arc.
    int GetCornerVertexIndex(int cornerIndex) const;

    /// The size of the shape, and the largest radius that fits it twice over.
    float ImageWidth() const;
    float ImageHeight() const;
    float MaxRounding() const { return std::min(ImageWidth(), ImageHeight()); }
    /// A requested radius as the next rebuild draws it.
    float ActualRounding(Corner corner) const;

protected:
    void OnCreated() override;
    void FillMesh(Mesh& mesh) override;

private:
    /// A frame, or a picture that does not keep to the pivot: fans at the corners and quads along the sides.
    void FillCorners(Mesh& mesh);
    void SetRounding(float& corner, float value);
    CornerRadii Rounding() const {
        return {topLeftRounding, topRightRounding, bottomRightRounding, bottomLeftRounding};
    }

    float topLeftRounding = 6, topRightRounding = 6, bottomRightRounding = 6, bottomLeftRounding = 6;
    PreserveAspectMode preserveAspectMode = PreserveAspectMode::Stretch;
    bool usePivotOffset = true;
    /// The arc points of each corner in the last shape built by `FillCorners`.
    std::array<int, 4> cornerVertices{};
};

/// A band along the inside of a rounded outline, in its colour. At each corner it is `width` times that corner's radius
/// thick, and along a side it changes evenly from one corner's thickness to the next.
class RoundedBorder final : public RoundedImage {
public:
    static constexpr float QuarterTurn = std::numbers::pi_v<float> / 2;

    static void Describe(TypeBuilder<RoundedBorder>& type);

    RoundedBorder();

    float Width() const { return width; }
    void SetWidth(float value) { SetAndRefill(width, value); }

    /// Limits the radius to what fits, then gives all four corners that radius unless all four have it already.
    void SetUniformRounding(float value) {
        RoundedImage::SetUniformRounding(std::clamp(value, 0.0f, MaxRounding() / 2));
    }

    /// How much the top left corner's radius adds to the number of points on every arc: most at half the largest.
    static float CubicLerp(float x);
    static int GetIndexCount(int vertexCount) { return vertexCount * 3; }
    /// The first of a corner's vertices in the mesh: its outer points, then as many inner ones.
    int GetCornerVertexIndex(int corner) const;

protected:
    void FillMesh(Mesh& mesh) override;

private:
    /// The same for all four corners, from the top left one's radius.
    int PointsPerCorner() const;

    float width = 0.5f;
};

}  // namespace Praxim
