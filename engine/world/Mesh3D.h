#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Praxim {

/// An axis-aligned box.
struct Bounds {
    Vector3 Center;
    /// Half of its size along each axis.
    Vector3 Extents;

    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    Vector3 Size() const { return Extents * 2.0f; }
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    /// Grows to take in a point.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 point) const;
    /// The box around this one once it is transformed.
    Bounds Transformed(const Matrix4& matrix) const;

    bool operator==(const Bounds&) const = default;
};

/// The triangles from `FirstIndex` that one material draws.
struct SubMesh {
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;

    bool operator==(const SubMesh&) const = default;
};

/// A coarser drawing of a mesh: fewer triangles over the same vertices, so that its skin and blend shapes still hold.
struct MeshDetail {
    std::vector<uint32_t> Indices;
    /// Ranges of `Indices`, one for each sub-mesh of the mesh.
    std::vector<SubMesh> SubMeshes;
    /// How far its surface may stray from the mesh's, in the mesh's units.
    float Error = 0;
};

/// A morph target: offsets that move the vertices by its weight, on a scale of 0 to 100.
struct BlendShape {
    std::string Name;
    std::vector<Vector3> PositionOffsets;
    /// Empty, or one for each vertex.
    std::vector<Vector3> NormalOffsets;
};

/// The joints that move a vertex, as indices into a skinned renderer's bones, and how much each counts. The weights
/// add up to 1.
struct SkinWeights {
    glm::u16vec4 Joints{0};
    Vector4 Weights{1, 0, 0, 0};

    bool operator==(const SkinWeights&) const = default;
};

/// Triangles in three dimensions, with all that renderers, skins, colliders and the navigation bake read of them. A
/// mesh is an asset shared through a `shared_ptr`: whoever changes one that others may hold works on a copy. Any
/// thread may build one; once drawn it belongs to the main thread.
///
/// Positions, normals and so on are in the mesh's own space. Every array but the positions is either empty or as long
/// as they are; triangles wind anticlockwise when seen from the front.
class Mesh3D {
public:
    /// A box of a size, centred on its origin, each face with its own vertices and texture coordinates.
    static std::shared_ptr<Mesh3D> Box(Vector3 size = Vector3(1));
    /// A flat rectangle at y = 0, centred on its origin, facing up.
    static std::shared_ptr<Mesh3D> Plane(Vector2 size = Vector2(10));
    /// A cone within a box of a size, centred on its origin: its round base at the bottom, as wide as the box along x
    /// and z, and its tip at the top, with `sides` faces around that shade as one smooth surface.
    static std::shared_ptr<Mesh3D> Cone(Vector3 size = Vector3(1), int sides = 24);
    /// Half an ellipsoid within a box of a size, centred on its origin: its flat round base at the bottom, as wide as
    /// the box along x and z, and its top at the top, with `sides` faces around and `rings` up that shade smoothly.
    static std::shared_ptr<Mesh3D> Dome(Vector3 size = Vector3(1), int sides = 24, int rings = 6);

    Mesh3D();
    Mesh3D(const Mesh3D& other);
    Mesh3D& operator=(const Mesh3D& other);
    ~Mesh3D();

    /// How many meshes there are, on every thread: what a test of a leak counts.
    static size_t LiveCount() { return liveCount; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    /// Removes every vertex, triangle, skin and blend shape.
    void Clear();

    std::span<const Vector3> Vertices() const { return vertices; }
    /// Keeps the other arrays only if they still fit, and works out the bounds.
    void SetVertices(std::vector<Vector3> value);
    std::span<const Vector3> Normals() const { return normals; }
    void SetNormals(std::vector<Vector3> value);
    std::span<const Vector2> Uv() const { return uv; }
    void SetUv(std::vector<Vector2> value);
    std::span<const Color> Colors() const { return colors; }
    void SetColors(std::vector<Color> value);

    /// Every three indices are a triangle.
    std::span<const uint32_t> Indices() const { return indices; }
    /// Makes these the only triangles, drawn by one sub-mesh. Throws `ArgumentOutOfRangeException` for an index
    /// beyond the vertices or a count that is not a multiple of three.
    void SetTriangles(std::vector<uint32_t> value);
    /// Appends triangles as a sub-mesh of their own, with the same checks.
    void AddSubMesh(std::span<const uint32_t> triangles);
    std::span<const SubMesh> SubMeshes() const { return subMeshes; }
    std::span<const uint32_t> IndicesOf(size_t subMesh) const;

    std::span<const SkinWeights> Skin() const { return skin; }
    /// For each bone of a skinned renderer, the inverse of its pose relative to the mesh when the mesh was bound.
    std::span<const Matrix4> BindPoses() const { return bindPoses; }
    void SetSkin(std::vector<SkinWeights> weights, std::vector<Matrix4> poses);

    std::span<const BlendShape> BlendShapes() const { return blendShapes; }
    void AddBlendShape(BlendShape shape);
    /// -1 when there is none of that name; names are matched exactly.
    int BlendShapeIndex(std::string_view shapeName) const;

    /// Smooth normals from the triangles, shared vertices averaging their faces.
    void RecalculateNormals();
    void RecalculateBounds();
    /// Of the positions, without skin or blend shapes.
    const Bounds& GetBounds() const { return bounds; }

    /// Coarser drawings for where the mesh is seen small, each with about half the triangles of the one before, made
    /// on first use: call it once on the thread that loads a mesh, and drawing it will not wait. Empty when the mesh is
    /// too small to gain. Their edges where one sub-mesh meets another, or the mesh ends, stay where they are.
    std::span<const MeshDetail> Details() const;
    /// An order of the vertices in which each sub-mesh's come together, those that its coarsest level draws first and
    /// then those that each finer one adds. A driver that shades every vertex between the lowest and the highest index
    /// of a draw, as one drawing in software does, then shades only what a level draws. Empty when the mesh's own will
    /// do. Made with the levels of detail.
    std::span<const uint32_t> DrawingOrder() const;
    /// Whether every edge of the triangles, by where its ends lie, is met once from each side, as by a surface that
    /// closes around what it holds: the faces that such a mesh turns from the light lie behind others that it turns to
    /// it. Made with the levels of detail.
    bool IsClosed() const;

    /// Grows with every change, so that whoever uploads or bakes it knows to do so again.
    uint64_t Revision() const { return revision; }

private:
    void Changed() { ++revision; }
    /// A change that leaves the positions and the triangles, and so the levels of detail, as they were.
    void Restyled() {
        if (detailsRevision == revision++) detailsRevision = revision;
    }
    void CheckTriangles(std::span<const uint32_t> triangles) const;
    /// Works out the levels of detail, the drawing order and whether the mesh is closed, once a revision.
    void Lay() const;
    void MakeDetails() const;
    std::vector<uint32_t> MakeDrawingOrder() const;
    bool MakeIsClosed() const;

    static inline std::atomic<size_t> liveCount;

    std::string name;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    std::vector<SkinWeights> skin;
    std::vector<Matrix4> bindPoses;
    std::vector<BlendShape> blendShapes;
    Bounds bounds;
    uint64_t revision = 1;
    mutable std::vector<MeshDetail> details;
    mutable std::vector<uint32_t> drawingOrder;
    mutable bool closed = false;
    mutable uint64_t detailsRevision = 0;
};

}  // namespace Praxim
