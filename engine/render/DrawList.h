#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"

namespace Praxim {

/// Where a mesh's plane lands on the screen, in pixels from the bottom left corner.
struct Placement {
    Vector2 XAxis{1, 0}, YAxis{0, 1}, Origin;

    /// Looks straight along z, so that a panel turned about x or y is seen narrower.
    static Placement From(const Matrix4& matrix) { return {matrix[0], matrix[1], matrix[3]}; }

    Vector2 Apply(Vector2 point) const { return Origin + XAxis * point.x + YAxis * point.y; }
    /// The upright rectangle around the placed one.
    Rect Apply(const Rect& rect) const;
    /// The point of the plane that lands on a screen point; undefined numbers when the plane is seen edge on.
    Vector2 Invert(Vector2 point) const;
    /// Whether its axes run along the screen's.
    bool IsUpright() const;

    bool operator==(const Placement&) const = default;
};

/// What a mesh may draw on.
struct Clip {
    /// In screen pixels.
    Rect Area;
    /// The index of a shape mask of the list, or -1.
    int Mask = -1;

    bool operator==(const Clip&) const = default;
};

/// One frame's triangles in screen pixels, gathered into as few batches as their order allows.
class DrawList {
public:
    struct Batch {
        std::shared_ptr<const Praxim::Texture> Texture;
        BlendMode Blend = BlendMode::Normal;
        Praxim::Clip Clip;
        Rect Bounds;
        std::vector<uint32_t> Indices;

        bool operator==(const Batch&) const = default;
    };

    /// Its batches' alpha says how much shows of what it masks. Masks that do not overlap share a screen-sized sheet.
    struct Mask {
        Rect Area;
        int Sheet = 0;
        std::vector<Batch> Batches;

        bool operator==(const Mask&) const = default;
    };

    /// Starts an empty frame. The size is in pixels.
    void Reset(Vector2 size, Color background = Color::White());
    Vector2 Size() const { return size; }
    Color Background() const { return background; }
    Clip WholeScreen() const { return {Rect::FromCorners({}, size)}; }

    /// Draws a mesh on top of what is there, its colours multiplied by `tint`.
    void Add(const Mesh& mesh, const Placement& placement, const Clip& clip, Color32 tint = Color::White());
    /// Returns the clip that shows only what lies within both `clip` and the mesh.
    Clip AddMask(const Mesh& mesh, const Placement& placement, const Clip& clip);

    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const Batch> Batches() const { return batches; }
    std::span<const Mask> Masks() const { return masks; }
    /// The parts of the screen that meshes of the list paint over in opaque plain colour, as their meshes say: what
    /// lies beneath them, such as the 3D world, does not show there.
    std::span<const Rect> Opaque() const { return opaque; }

    /// Grows whenever one of the textures drawn changes.
    uint64_t TextureRevision() const;

    bool operator==(const DrawList&) const = default;

private:
    /// Returns the part of the screen that it covers.
    Rect AddTo(std::vector<Batch>& target, const Mesh& mesh, const Placement& placement, const Clip& clip,
               Color32 tint);

    Vector2 size;
    Color background;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    std::vector<Mask> masks;
    std::vector<Rect> opaque;
};

}  // namespace Praxim
