/*
 * Builds a list of triangles whose indices are split into runs, each drawn with one texture and
 * blend. `UseTexture` opens a run, and triangles added afterwards join the last one. A run stores
 * only its start, so indices must be appended in drawing order.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

#include "engine/core/Exceptions.h"

namespace Praxim {

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
    sections.clear();
    opaqueArea = {};
}

void Mesh::UseTexture(std::shared_ptr<const Texture> texture, BlendMode blend) {
    // A section that got no triangles is dropped first, so the one before it can carry on:
    // choosing A, adding triangles, then choosing B and A again leaves a single section.
    if (!sections.empty() && sections.back().FirstIndex == indices.size()) sections.pop_back();
    if (!sections.empty() && sections.back().Texture == texture && sections.back().Blend == blend) return;
    sections.push_back({indices.size(), std::move(texture), blend});
}

void Mesh::AddTriangle(int a, int b, int c) {
    // Checked before any index is pushed, so a throw leaves the indices as they were.
    if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= VertexCount()) {
        throw ArgumentOutOfRangeException("A triangle names a vertex that the mesh does not have");
    }
    if (sections.empty()) sections.emplace_back();
    for (int index : {a, b, c}) indices.push_back(static_cast<uint32_t>(index));
}

void Mesh::AddQuad(int a, int b, int c, int d) {
    AddTriangle(a, b, c);
    AddTriangle(c, d, a);
}

void Mesh::AddQuad(std::span<const Vertex, 4> corners) {
    AddStream(corners, std::array{0, 1, 2, 2, 3, 0});
}

void Mesh::AddRect(const Rect& rect, Color32 color, const Rect& uv) {
    const Vector2 min = rect.Min(), max = rect.Max();
    AddQuad(std::array<Vertex, 4>{{{min, color, uv.Min()},
                                   {{min.x, max.y}, color, {uv.x, uv.Max().y}},
                                   {max, color, uv.Max()},
                                   {{max.x, min.y}, color, {uv.Max().x, uv.y}}}});
}

void Mesh::AddStream(std::span<const Vertex> newVertices, std::span<const int> newIndices) {
    const int first = VertexCount();
    vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
    // With 4 vertices already there, a given index 2 becomes 6. Seven indices make two triangles,
    // and the last is ignored.
    for (size_t i = 0; i + 2 < newIndices.size(); i += 3) {
        AddTriangle(first + newIndices[i], first + newIndices[i + 1], first + newIndices[i + 2]);
    }
}

void Mesh::Append(const Mesh& other) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (size_t section = 0; section < other.sections.size(); ++section) {
        // Joins the current section if texture and blend match, so appending like meshes adds no
        // section.
        UseTexture(other.sections[section].Texture, other.sections[section].Blend);
        for (uint32_t index : other.IndicesOf(section)) indices.push_back(first + index);
    }
    // What is drawn over an opaque area leaves it so: the larger of the two is kept.
    if (other.opaqueArea.width * other.opaqueArea.height > opaqueArea.width * opaqueArea.height) {
        opaqueArea = other.opaqueArea;
    }
}

std::span<const uint32_t> Mesh::IndicesOf(size_t section) const {
    const size_t first = sections.at(section).FirstIndex;
    // With sections starting at 0 and 6 and 9 indices in all, section 1 has indices 6 to 8.
    const size_t end = section + 1 < sections.size() ? sections[section + 1].FirstIndex : indices.size();
    return Indices().subspan(first, end - first);
}

Rect Mesh::Bounds() const {
    // A triangle needs vertices, so past this `front` exists.
    if (IsEmpty()) return {};
    Vector2 min = vertices.front().Position, max = min;
    for (const Vertex& vertex : vertices) {
        // The sum is not finite if either coordinate is not, so one test covers both.
        if (!std::isfinite(vertex.Position.x + vertex.Position.y)) return {};
        min = glm::min(min, vertex.Position);
        max = glm::max(max, vertex.Position);
    }
    return Rect::FromCorners(min, max);
}

}  // namespace Praxim
