#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace Praxim {

class Texture;

/// The texture coordinates of a whole texture.
inline constexpr Rect WholeTexture{0, 0, 1, 1};

struct Vertex {
    Vector2 Position;
    Color32 Color = Praxim::Color::White();
    Vector2 Uv;

    bool operator==(const Vertex&) const = default;
};

enum class BlendMode { Normal, Additive };

/// Flat, coloured, textured triangles. Both sides of a triangle are drawn, later ones on top.
class Mesh {
public:
    /// The triangles from `FirstIndex` up to the next section.
    struct Section {
        size_t FirstIndex = 0;
        /// Null draws plain colour, which is the cheapest.
        std::shared_ptr<const Praxim::Texture> Texture;
        BlendMode Blend = BlendMode::Normal;
    };

    /// Leaves no triangles and no texture, but keeps the memory.
    void Clear();
    bool IsEmpty() const { return indices.empty(); }

    /// Chooses what the triangles added from now on are drawn with.
    void UseTexture(std::shared_ptr<const Texture> texture, BlendMode blend = BlendMode::Normal);

    /// Returns its index.
    int AddVertex(const Vertex& vertex) {
        vertices.push_back(vertex);
        return VertexCount() - 1;
    }
    /// Throws `ArgumentOutOfRangeException` unless the vertices have been added.
    void AddTriangle(int a, int b, int c);
    /// The triangles a-b-c and c-d-a.
    void AddQuad(int a, int b, int c, int d);
    void AddQuad(std::span<const Vertex, 4> corners);
    /// With its corners in the order bottom left, top left, top right, bottom right.
    void AddRect(const Rect& rect, Color32 color, const Rect& uv = WholeTexture);
    /// Every three indices are a triangle; they count from the first of the vertices given.
    void AddStream(std::span<const Vertex> newVertices, std::span<const int> newIndices);
    /// Adds another mesh on top, with its textures.
    void Append(const Mesh& other);

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    std::span<Vertex> Vertices() { return vertices; }
    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const uint32_t> Indices() const { return indices; }
    std::span<const Section> Sections() const { return sections; }
    std::span<const uint32_t> IndicesOf(size_t section) const;

    /// Empty when there is nothing to draw, which includes a mesh with an infinite or undefined position.
    Rect Bounds() const;

    /// A rectangle that its triangles paint all over in opaque plain colour, so that nothing beneath shows there; empty
    /// when it has none or nobody said.
    const Rect& OpaqueArea() const { return opaqueArea; }
    void SetOpaqueArea(const Rect& area) { opaqueArea = area; }

private:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Section> sections;
    Rect opaqueArea;
};

}  // namespace Praxim
