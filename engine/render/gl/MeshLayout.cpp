/*
 * Works on a mesh's vertices and triangles alone, without calling the driver. DrawingOrder sorts
 * vertices by sub-mesh and level of detail, and IsClosed pairs the triangles' edges by place. The
 * two share no state.
 */
#include "engine/render/gl/MeshLayout.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <tuple>

namespace Praxim {

std::vector<uint32_t> DrawingOrder(const Mesh3D& mesh) {
    const std::span<const MeshDetail> details = mesh.Details();
    if (details.empty()) return {};
    const size_t count = mesh.Vertices().size();
    // Vertices that no sub-mesh draws keep UINT32_MAX and sort last.
    std::vector<uint32_t> part(count, UINT32_MAX), coarsest(count, 0);
    // Runs from the last sub-mesh down, so a vertex that several share goes to the lowest.
    for (size_t subMesh = mesh.SubMeshes().size(); subMesh-- > 0;) {
        for (const uint32_t vertex : mesh.IndicesOf(subMesh)) part[vertex] = static_cast<uint32_t>(subMesh);
    }
    // Each level is made from the one before, so it draws a part of its vertices.
    for (size_t level = 0; level < details.size(); ++level) {
        // A later level overwrites an earlier one: a vertex drawn by levels 0 and 1 ends at 2 and
        // sorts ahead of one at 1 or 0 in the same part.
        for (const uint32_t vertex : details[level].Indices) coarsest[vertex] = static_cast<uint32_t>(level + 1);
    }
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::ranges::stable_sort(order, [&](uint32_t a, uint32_t b) {
        return part[a] != part[b] ? part[a] < part[b] : coarsest[a] > coarsest[b];
    });
    return order;
}

bool IsClosed(const Mesh3D& mesh) {
    const std::span<const Vector3> vertices = mesh.Vertices();
    // Vertices at one place, as along a seam of texture coordinates, are one.
    std::vector<uint32_t> byPlace(vertices.size());
    std::iota(byPlace.begin(), byPlace.end(), 0u);
    const auto place = [&](uint32_t vertex) {
        const Vector3& at = vertices[vertex];
        return std::tuple(at.x, at.y, at.z);
    };
    std::ranges::sort(byPlace, {}, place);
    std::vector<uint32_t> one(vertices.size());
    for (size_t at = 0, id = 0; at < byPlace.size(); ++at) {
        if (at > 0 && place(byPlace[at]) != place(byPlace[at - 1])) ++id;
        one[byPlace[at]] = static_cast<uint32_t>(id);
    }
    std::vector<uint64_t> edges, reversed;
    const std::span<const uint32_t> indices = mesh.Indices();
    edges.reserve(indices.size());
    reversed.reserve(indices.size());
    for (size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
        for (int side = 0; side < 3; ++side) {
            const uint64_t from = one[indices[corner + side]], to = one[indices[corner + (side + 1) % 3]];
            // Sides of no length are left out, so a mesh of them alone leaves edges empty and is
            // not closed.
            if (from == to) continue;
            edges.push_back(from << 32 | to);
            reversed.push_back(to << 32 | from);
        }
    }
    std::ranges::sort(edges);
    std::ranges::sort(reversed);
    // Each edge needs as many that run the other way: a lone triangle has 0 to 1 but no 1 to 0, so
    // it is open.
    return !edges.empty() && edges == reversed;
}

}  // namespace Praxim
