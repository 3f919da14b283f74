// Meshes in the driver's buffers, and the runs of their indices that a draw takes.
#include "engine/render/gl/WorldMeshes.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/gl/GlWorldState.h"

namespace Praxim {
namespace WorldGl {

// Keeps the vertices and indices of meshes in GL buffers and turns a draw into ranges of those
// indices. Upload refills a mesh's buffers when its revision changes; BindVertices then points the
// vertex array at them, or at a moved copy written through Stream; AddRuns picks the ranges of a
// sub-mesh and DrawRuns issues them. Vertices, moved copies and indices must all follow the one
// order that Upload stores, so Upload has to come before the others.
void Stream(unsigned buffer, size_t count, std::ptrdiff_t& allocated, const std::function<void(Vector3*)>& write) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto bytes = static_cast<GLsizeiptr>(count * sizeof(Vector3));
    if (bytes != allocated) {
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        allocated = bytes;
    }
    if (bytes == 0) return;
    // Invalidating lets the driver hand out memory that no earlier draw still reads, but leaves
    // its content undefined: `write` must fill all `count` values.
    void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (mapped) {
        write(static_cast<Vector3*>(mapped));
        // The driver may lose what a mapping held, as when the screen changes mode; it is then given again.
        if (glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE) return;
    }
    // Reached when mapping failed or the mapping's content was lost. `write` may thus run twice
    // for one call, and has to give the same values both times.
    std::vector<Vector3> values(count);
    write(values.data());
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, values.data());
}

void FillBytes(unsigned buffer, const void* values, std::ptrdiff_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, values, GL_STATIC_DRAW);
}

}  // namespace WorldGl

using namespace WorldGl;

// Values are read tightly packed and not normalized. The pointer is recorded in whichever vertex
// array is bound, so the mesh's own must be bound first.
void GlWorld::State::Attribute(unsigned location, unsigned buffer, int count, unsigned type) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, GL_FALSE, 0, nullptr);
}

GpuMesh& GlWorld::State::Upload(const std::shared_ptr<const Mesh3D>& mesh) {
    GpuMesh& gpu = meshes[mesh];
    if (gpu.revision == mesh->Revision()) return gpu;
    gpu.revision = mesh->Revision();
    // The vertex array records the attribute pointers and the index buffer bound below; with
    // another one bound, they would end up in that mesh.
    glBindVertexArray(gpu.vertexArray);
    gpu.order.assign(mesh->DrawingOrder().begin(), mesh->DrawingOrder().end());
    Fill(gpu.positions, Ordered(mesh->Vertices(), gpu.order));
    gpu.hasNormals = !mesh->Normals().empty();
    gpu.closed = mesh->IsClosed();
    if (gpu.hasNormals) Fill(gpu.normals, Ordered(mesh->Normals(), gpu.order));

    // The rest in one buffer, one array after another.
    const size_t count = mesh->Vertices().size();
    const std::vector<Vector2> uv = Ordered(mesh->Uv(), gpu.order);
    const std::vector<Color> colors = Ordered(mesh->Colors(), gpu.order);
    std::vector<float> others;
    const auto append = [&](std::span<const float> values) {
        others.insert(others.end(), values.begin(), values.end());
    };
    const size_t uvAt = 0;
    append({reinterpret_cast<const float*>(uv.data()), uv.size() * 2});
    // Offsets count floats, not bytes: with 100 vertices that have texture coordinates, the
    // colours start at float 200, byte 800; without any, at 0.
    const size_t colorsAt = others.size();
    append({reinterpret_cast<const float*>(colors.data()), colors.size() * 4});
    glBindBuffer(GL_ARRAY_BUFFER, gpu.others);
    glBufferData(GL_ARRAY_BUFFER, others.size() * sizeof(float), others.data(), GL_STATIC_DRAW);
    const auto offset = [](size_t floats) { return reinterpret_cast<void*>(floats * sizeof(float)); };
    const auto point = [&](GLuint location, GLint size, GLsizei stride, size_t at, bool present) {
        if (!present) return glDisableVertexAttribArray(location);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride * sizeof(float), offset(at));
    };
    // An array whose length differs from the vertex count is switched off, and the shader reads
    // the constant that BindVertices sets instead.
    point(2, 2, 2, uvAt, uv.size() == count);
    point(3, 4, 4, colorsAt, colors.size() == count);

    std::vector<uint32_t> indices(mesh->Indices().begin(), mesh->Indices().end());
    gpu.levels.assign(1, {mesh->SubMeshes().begin(), mesh->SubMeshes().end()});
    for (const MeshDetail& detail : mesh->Details()) {
        std::vector<SubMesh>& level = gpu.levels.emplace_back(detail.SubMeshes);
        // The shift must come before the insert, while the size of `indices` is still where this
        // level begins. After 300 indices of the mesh's own, a part at 0 moves to 300; if that
        // level adds 120, the next one starts at 420.
        for (SubMesh& part : level) part.FirstIndex += static_cast<uint32_t>(indices.size());
        indices.insert(indices.end(), detail.Indices.begin(), detail.Indices.end());
    }
    // Indices name the mesh's vertices, but the buffers hold them reordered, so the order is
    // inverted. With order {2, 0, 1}, vertex 2 lies in place 0, and index 2 becomes 0. This runs
    // once the details are appended, as they use the same vertices.
    if (!gpu.order.empty()) {
        std::vector<uint32_t> placeOf(gpu.order.size());
        for (size_t at = 0; at < gpu.order.size(); ++at) placeOf[gpu.order[at]] = static_cast<uint32_t>(at);
        for (uint32_t& index : indices) index = placeOf[index];
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    gpu.indexValues = std::move(indices);
    return gpu;
}

void GlWorld::State::BindVertices(const WorldDraw& draw, GpuMesh& gpu) {
    glBindVertexArray(gpu.vertexArray);
    // What a mesh lacks is read as these: without texture coordinates, the middle of the picture.
    glVertexAttrib4f(2, 0.5f, 0.5f, 0, 0);
    glVertexAttrib4f(3, 1, 1, 1, 1);
    // Moved positions count only if there is one for each vertex of the mesh; otherwise the mesh's
    // own are drawn. Draws that share a `Moved` share its copy, written once per revision.
    if (draw.Moved && draw.Moved->Positions.size() == draw.Mesh->Vertices().size()) {
        GpuMoved& copy = moved[draw.Moved];
        if (copy.revision != draw.Moved->Revision) {
            copy.revision = draw.Moved->Revision;
            const std::span<const Vector3> positions = draw.Moved->Positions, normals = draw.Moved->Normals;
            Stream(copy.positions, positions.size(), copy.positionBytes,
                   [&](Vector3* to) { WriteOrdered(positions, gpu.order, to); });
            Stream(copy.normals, normals.size(), copy.normalBytes,
                   [&](Vector3* to) { WriteOrdered(normals, gpu.order, to); });
        }
        Attribute(0, copy.positions, 3, GL_FLOAT);
        // Without a full set of moved normals, the mesh's own serve, even with moved positions.
        if (draw.Moved->Normals.size() == draw.Moved->Positions.size()) {
            Attribute(1, copy.normals, 3, GL_FLOAT);
            return;
        }
    } else {
        Attribute(0, gpu.positions, 3, GL_FLOAT);
    }
    if (gpu.hasNormals) {
        Attribute(1, gpu.normals, 3, GL_FLOAT);
    } else {
        glDisableVertexAttribArray(1);
        glVertexAttrib4f(1, 0, 0, 1, 0);
    }
}

void GlWorld::State::AddRuns(const WorldDraw& draw, const GpuMesh& gpu, int detail, Runs& runs) {
    const std::vector<SubMesh>& subMeshes = gpu.levels[std::clamp<size_t>(detail, 0, gpu.levels.size() - 1)];
    if (subMeshes.empty()) return;
    const SubMesh& subMesh = subMeshes[std::clamp<size_t>(draw.SubMesh, 0, subMeshes.size() - 1)];
    const auto add = [&](uint32_t first, uint32_t end) {
        if (end > first) runs.emplace_back(first, end);
    };
    uint32_t from = subMesh.FirstIndex;
    const uint32_t end = subMesh.FirstIndex + subMesh.IndexCount;
    // What others cover is left out of the finest level alone.
    if (detail <= 0) {
        for (const SubMesh& hidden : draw.Hidden) {
            // `from` never passes `end`, which the clamp relies on. For a part at 100 to 160 and a
            // hidden range at 120 to 132, the runs are 100 to 120 and 132 to 160. Hidden ranges
            // have to come in ascending order: one that lies before `from` no longer takes
            // anything out.
            const uint32_t start = std::clamp(hidden.FirstIndex, from, end);
            add(from, start);
            from = std::max(from, std::min(end, hidden.FirstIndex + hidden.IndexCount));
        }
    }
    add(from, end);
}

// Needs the vertex array bound that holds the index buffer. Each run is a driver call of its own
// and is counted as one; its start is passed in bytes.
void GlWorld::State::DrawRuns(const Runs& runs) {
    driverDraws += runs.size();
    for (const auto& [first, end] : runs) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * sizeof(uint32_t)));
    }
}

void GlWorld::State::DrawElements(const WorldDraw& draw, const GpuMesh& gpu, int detail) {
    Runs runs;
    AddRuns(draw, gpu, detail, runs);
    DrawRuns(runs);
}

GlWorld::State::Runs GlWorld::State::Joined(Runs runs) {
    std::ranges::sort(runs);
    Runs joined;
    for (const auto& [first, end] : runs) {
        // Runs that merely touch are joined too: {0, 6}, {6, 12}, {18, 24} become {0, 12}, {18,
        // 24}. The larger end is kept, since a run can lie wholly within the one before.
        if (!joined.empty() && first <= joined.back().second) {
            joined.back().second = std::max(joined.back().second, end);
        } else {
            joined.emplace_back(first, end);
        }
    }
    return joined;
}

// Reads the mesh itself, so it needs no Upload. Detail 1 is the first entry of `Details()`, and
// one past the last takes the last: with 3 details, 5 reads the third. Hidden ranges are not
// subtracted.
uint32_t GlWorld::State::DrawnIndices(const WorldDraw& draw) {
    const std::span<const MeshDetail> details = draw.Mesh->Details();
    const std::span<const SubMesh> parts =
        draw.Detail <= 0 || details.empty()
            ? draw.Mesh->SubMeshes()
            : std::span(details[std::min<size_t>(draw.Detail, details.size()) - 1].SubMeshes);
    return parts.empty() ? 0 : parts[std::min<size_t>(draw.SubMesh, parts.size() - 1)].IndexCount;
}

}  // namespace Praxim
