#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlObject.h"
#include "engine/world/Mesh3D.h"

namespace Praxim::WorldGl {

/// A mesh in the driver's buffers, in the order that it draws its vertices in.
struct GpuMesh {
    GlObject vertexArray = GlObject::NewVertexArray();
    GlObject positions = GlObject::NewBuffer(), normals = GlObject::NewBuffer();
    GlObject others = GlObject::NewBuffer(), indices = GlObject::NewBuffer();
    uint64_t revision = 0;
    bool hasNormals = false;
    /// Whether its triangles close around what they hold.
    bool closed = false;
    /// For each level of detail, its sub-meshes, in the one index buffer that holds them all after the mesh's own.
    std::vector<std::vector<SubMesh>> levels;
    /// For each vertex of the buffers, the mesh's own that it holds; empty when they are in the mesh's order.
    std::vector<uint32_t> order;
    /// What the index buffer holds, for drawing its sub-meshes together with others.
    std::vector<uint32_t> indexValues;
};

/// The values in the drawing order.
template <class T>
std::vector<T> Ordered(std::span<const T> values, const std::vector<uint32_t>& order) {
    if (order.empty() || values.size() != order.size()) return {values.begin(), values.end()};
    // Skinned vertices pass through here every frame: none is written twice.
    std::vector<T> ordered;
    ordered.reserve(order.size());
    for (const uint32_t at : order) ordered.push_back(values[at]);
    return ordered;
}

/// Writes the values from `to` on in the drawing order, and returns where they end.
template <class T>
T* WriteOrdered(std::span<const T> values, const std::vector<uint32_t>& order, T* to) {
    if (order.empty() || values.size() != order.size()) return std::ranges::copy(values, to).out;
    for (const uint32_t at : order) *to++ = values[at];
    return to;
}

/// Has `write` fill `count` positions or normals straight into the buffer's storage, which the driver keeps while the
/// size stays: vertices bent each frame are neither copied on their way nor given new memory each time.
void Stream(unsigned buffer, size_t count, std::ptrdiff_t& allocated, const std::function<void(Vector3*)>& write);

/// The vertices of a mesh that moved on their own, as a skin bent into the world, in the driver's buffers.
struct GpuMoved {
    GlObject positions = GlObject::NewBuffer(), normals = GlObject::NewBuffer();
    std::ptrdiff_t positionBytes = 0, normalBytes = 0;
    uint64_t revision = 0;
};

/// Gives the buffer the bytes, in new storage.
void FillBytes(unsigned buffer, const void* values, std::ptrdiff_t bytes);

/// Gives the buffer the values, in new storage.
template <class T>
void Fill(unsigned buffer, const std::vector<T>& values) {
    FillBytes(buffer, values.data(), static_cast<std::ptrdiff_t>(values.size() * sizeof(T)));
}

}  // namespace Praxim::WorldGl
