/*
 * Stores triangle meshes, builds a few basic shapes and derives from a mesh what drawing it
 * cheaply needs. The shape builders collect plain arrays and pass them to `Built`, which goes
 * through the public setters; since those check lengths and indices against the vertex count, the
 * positions have to be set first. Levels of detail, drawing order and closedness form one cache,
 * filled by `Lay` when one of them is asked for and the revision it was made at is no longer the
 * mesh's.
 */
#include "engine/world/Mesh3D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

#include <fmt/format.h>
#include <meshoptimizer.h>

#include "engine/core/Exceptions.h"

namespace Praxim {

// Goes by way of the corners, since the centre moves too: a box from 0 to 2 along x that takes in
// 5 runs from 0 to 5, with centre and extent 2.5.
void Bounds::Encapsulate(Vector3 point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

// A point on a face counts as inside.
bool Bounds::Contains(Vector3 point) const {
    const Vector3 offset = glm::abs(point - Center);
    return offset.x <= Extents.x && offset.y <= Extents.y && offset.z <= Extents.z;
}

// The matrix must be affine, as the fourth component is dropped. With absolute columns, each new
// extent adds up what every old axis contributes at most: a quarter turn about y makes extents (1,
// 2, 3) into (3, 2, 1).
Bounds Bounds::Transformed(const Matrix4& matrix) const {
    const Vector3 center = matrix * Vector4(Center, 1);
    const glm::mat3 absolute{glm::abs(Vector3(matrix[0])), glm::abs(Vector3(matrix[1])), glm::abs(Vector3(matrix[2]))};
    return {center, absolute * Extents};
}

namespace {

/// Adds a rectangle around `center` whose sides run along `u` and `v`, facing along u × v.
void AddFace(Vector3 center, Vector3 u, Vector3 v, std::vector<Vector3>& positions, std::vector<Vector2>& uv,
             std::vector<uint32_t>& indices) {
    // Read before the corners are added, so that the indices point at this face's own: the second
    // face of a box starts at 4 and gets 4, 5, 6 and 4, 6, 7.
    const auto first = static_cast<uint32_t>(positions.size());
    // `u` and `v` are half sides, so the face is twice as long as each. The corners go round
    // anticlockwise as seen from the side that u × v points to.
    positions.insert(positions.end(), {center - u - v, center + u - v, center + u + v, center - u + v});
    uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// The order matters: the texture coordinates and triangles are checked against the vertices, and
// the normals are summed from the triangles.
std::shared_ptr<Mesh3D> Built(std::string name, std::vector<Vector3> positions, std::vector<Vector2> uv,
                              std::vector<uint32_t> indices) {
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetName(std::move(name));
    mesh->SetVertices(std::move(positions));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh3D> Mesh3D::Box(Vector3 size) {
    const Vector3 half = size * 0.5f;
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;
    const Vector3 x(half.x, 0, 0), y(0, half.y, 0), z(0, 0, half.z);
    // For each face, u × v has to point the way its centre lies, or it would face inwards: here -z
    // × y is x.
    AddFace(x, -z, y, positions, uv, indices);
    AddFace(-x, z, y, positions, uv, indices);
    AddFace(y, z, x, positions, uv, indices);
    AddFace(-y, x, z, positions, uv, indices);
    AddFace(z, x, y, positions, uv, indices);
    AddFace(-z, -x, y, positions, uv, indices);
    // Each side reads its picture the right way round from outside: the world's x runs to the right of a view along
    // z, so a side's right, seen from outside, is its outward normal crossed with its up.
    for (Vector2& at : uv) at.x = 1 - at.x;
    return Built("Box", std::move(positions), std::move(uv), std::move(indices));
}

std::shared_ptr<Mesh3D> Mesh3D::Plane(Vector2 size) {
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;
    // z × x is y, so the rectangle faces up; its first texture coordinate therefore runs along z.
    AddFace({}, Vector3(0, 0, size.y / 2), Vector3(size.x / 2, 0, 0), positions, uv, indices);
    return Built("Plane", std::move(positions), std::move(uv), std::move(indices));
}

std::shared_ptr<Mesh3D> Mesh3D::Cone(Vector3 size, int sides) {
    // Fewer than three sides would enclose nothing.
    sides = std::max(sides, 3);
    const Vector3 half = size * 0.5f;
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;
    const auto rim = [&](int side) {
        const float angle = glm::two_pi<float>() * static_cast<float>(side) / static_cast<float>(sides);
        return Vector3(std::cos(angle) * half.x, -half.y, std::sin(angle) * half.z);
    };
    // Around: the rim's vertices are shared by the faces beside them, so that their normals are smooth; the tip has
    // one for each face, each facing as its face does, since a tip shared by all would face straight up.
    for (int side = 0; side <= sides; ++side) {
        // One vertex more than there are sides lets the texture end at 1 where it began at 0. The
        // remainder puts the last exactly on the first, which rounding in the cosine and sine
        // might not, and `MakeIsClosed` matches places exactly.
        positions.push_back(rim(side % sides));
        uv.emplace_back(static_cast<float>(side) / static_cast<float>(sides), 0);
    }
    for (int side = 0; side < sides; ++side) {
        // With 24 sides the rim takes vertices 0 to 24, the tips 25 to 48, and the middle of the
        // base 49.
        const auto tip = static_cast<uint32_t>(positions.size());
        positions.emplace_back(0, half.y, 0);
        uv.emplace_back((static_cast<float>(side) + 0.5f) / static_cast<float>(sides), 1);
        // The angle turns from x towards z, so the later rim vertex has to come first for the face
        // to point outwards.
        indices.insert(indices.end(), {static_cast<uint32_t>(side + 1), static_cast<uint32_t>(side), tip});
    }
    // The base, facing down, with vertices of its own.
    const auto middle = static_cast<uint32_t>(positions.size());
    positions.emplace_back(0, -half.y, 0);
    uv.emplace_back(0.5f, 0.5f);
    for (int side = 0; side < sides; ++side) {
        const Vector3 at = rim(side);
        positions.push_back(at);
        // The offset over the size runs from -0.5 to 0.5, which lands in 0 to 1. The lower limit
        // on the divisor avoids dividing by zero for a cone with no width.
        uv.emplace_back(0.5f + at.x / std::max(size.x, 1e-6f), 0.5f + at.z / std::max(size.z, 1e-6f));
        // The remainder closes the fan: after the last side the next vertex is the first of the
        // base's rim again.
        const uint32_t next = middle + 1 + static_cast<uint32_t>((side + 1) % sides);
        indices.insert(indices.end(), {middle, middle + 1 + static_cast<uint32_t>(side), next});
    }
    return Built("Cone", std::move(positions), std::move(uv), std::move(indices));
}

std::shared_ptr<Mesh3D> Mesh3D::Dome(Vector3 size, int sides, int rings) {
    sides = std::max(sides, 3);
    rings = std::max(rings, 1);
    const Vector3 half = size * 0.5f;
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;
    // `across` scales the radius and `up` the height, where 0 is the base and 1 the top.
    const auto around = [&](int side, float across, float up) {
        const float angle = glm::two_pi<float>() * static_cast<float>(side) / static_cast<float>(sides);
        return Vector3(std::cos(angle) * half.x * across, -half.y + 2 * half.y * up, std::sin(angle) * half.z * across);
    };
    // Rings of a quarter ellipse from the rim up, each with one vertex more than it has sides so that the texture
    // can wrap; the top is one vertex, so that its normal points straight up.
    for (int ring = 0; ring < rings; ++ring) {
        // Stops short of a right angle, which the single top vertex stands for. With 6 rings, ring
        // 3 is at 45 degrees, about 0.71 of the radius and of the height.
        const float elevation = glm::half_pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        for (int side = 0; side <= sides; ++side) {
            positions.push_back(around(side % sides, std::cos(elevation), std::sin(elevation)));
            uv.emplace_back(static_cast<float>(side) / static_cast<float>(sides),
                            static_cast<float>(ring) / static_cast<float>(rings));
        }
    }
    const auto top = static_cast<uint32_t>(positions.size());
    positions.emplace_back(0, half.y, 0);
    uv.emplace_back(0.5f, 1);
    // Each ring takes `sides + 1` vertices: with 24 sides, side 3 of ring 2 is vertex 53.
    const auto at = [&](int ring, int side) { return static_cast<uint32_t>(ring * (sides + 1) + side); };
    for (int ring = 0; ring < rings; ++ring) {
        for (int side = 0; side < sides; ++side) {
            // The last ring has none above it, so it joins the top with one triangle for each
            // side; the others need two to fill the strip between rings.
            if (ring + 1 == rings) {
                indices.insert(indices.end(), {at(ring, side + 1), at(ring, side), top});
            } else {
                indices.insert(indices.end(), {at(ring, side + 1), at(ring, side), at(ring + 1, side)});
                indices.insert(indices.end(), {at(ring, side + 1), at(ring + 1, side), at(ring + 1, side + 1)});
            }
        }
    }
    // The flat base, facing down, with vertices of its own.
    const auto middle = static_cast<uint32_t>(positions.size());
    positions.emplace_back(0, -half.y, 0);
    uv.emplace_back(0.5f, 0.5f);
    for (int side = 0; side < sides; ++side) {
        const Vector3 rim = around(side, 1, 0);
        positions.push_back(rim);
        uv.emplace_back(0.5f + rim.x / std::max(size.x, 1e-6f), 0.5f + rim.z / std::max(size.z, 1e-6f));
        const uint32_t next = middle + 1 + static_cast<uint32_t>((side + 1) % sides);
        indices.insert(indices.end(), {middle, middle + 1 + static_cast<uint32_t>(side), next});
    }
    return Built("Dome", std::move(positions), std::move(uv), std::move(indices));
}

Mesh3D::Mesh3D() {
    ++liveCount;
}

Mesh3D::Mesh3D(const Mesh3D& other)
    : name(other.name),
      vertices(other.vertices),
      normals(other.normals),
      uv(other.uv),
      colors(other.colors),
      indices(other.indices),
      subMeshes(other.subMeshes),
      skin(other.skin),
      bindPoses(other.bindPoses),
      blendShapes(other.blendShapes),
      bounds(other.bounds),
      details(other.details),
      drawingOrder(other.drawingOrder),
      closed(other.closed) {
    ++liveCount;
    // The copy starts at revision 1, whatever the other had reached, so the cache is stamped anew:
    // from revision 7 with details of 7 it becomes 1 and 1. If the other's cache was out of date,
    // the stamp stays 0 and the copy makes its own.
    if (other.detailsRevision == other.revision) detailsRevision = revision;
}

Mesh3D& Mesh3D::operator=(const Mesh3D& other) {
    if (this == &other) return *this;
    // Counts on from this mesh's own revision, so whoever remembers it sees a change. The cache is
    // not taken over; its stamp is now behind, and `Lay` fills it again when asked.
    const uint64_t next = revision + 1;
    name = other.name;
    vertices = other.vertices;
    normals = other.normals;
    uv = other.uv;
    colors = other.colors;
    indices = other.indices;
    subMeshes = other.subMeshes;
    skin = other.skin;
    bindPoses = other.bindPoses;
    blendShapes = other.blendShapes;
    bounds = other.bounds;
    revision = next;
    return *this;
}

Mesh3D::~Mesh3D() {
    --liveCount;
}

// The name stays.
void Mesh3D::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    indices.clear();
    subMeshes.clear();
    skin.clear();
    bindPoses.clear();
    blendShapes.clear();
    bounds = {};
    Changed();
}

void Mesh3D::SetVertices(std::vector<Vector3> value) {
    vertices = std::move(value);
    const size_t count = vertices.size();
    // Only the length decides. New positions in the same number keep the old normals, which the
    // caller then has to renew with `RecalculateNormals` if the shape has changed.
    if (normals.size() != count) normals.clear();
    if (uv.size() != count) uv.clear();
    if (colors.size() != count) colors.clear();
    if (skin.size() != count) skin.clear();
    std::erase_if(blendShapes, [count](const BlendShape& shape) { return shape.PositionOffsets.size() != count; });
    // A single index beyond the new count drops all the triangles, and with them the sub-meshes,
    // which are ranges of them. Going from 8 vertices to 4 therefore usually means setting the
    // triangles again.
    if (std::ranges::any_of(indices, [count](uint32_t index) { return index >= count; })) {
        indices.clear();
        subMeshes.clear();
    }
    RecalculateBounds();
}

namespace {

// An empty array passes, as it means that the mesh has none. Callers name `T` because it cannot be
// deduced from a vector passed as a span.
template <class T>
void CheckLength(std::span<const T> values, size_t vertexCount, const char* what) {
    if (!values.empty() && values.size() != vertexCount) {
        throw ArgumentOutOfRangeException(
            fmt::format("A mesh of {} vertices was given {} {}", vertexCount, values.size(), what));
    }
}

}  // namespace

void Mesh3D::SetNormals(std::vector<Vector3> value) {
    // Checked before anything is stored, so a throw leaves the mesh as it was.
    CheckLength<Vector3>(value, vertices.size(), "normals");
    normals = std::move(value);
    Restyled();
}

void Mesh3D::SetUv(std::vector<Vector2> value) {
    CheckLength<Vector2>(value, vertices.size(), "texture coordinates");
    uv = std::move(value);
    Restyled();
}

void Mesh3D::SetColors(std::vector<Color> value) {
    CheckLength<Color>(value, vertices.size(), "colours");
    colors = std::move(value);
    Restyled();
}

// An empty list passes both checks.
void Mesh3D::CheckTriangles(std::span<const uint32_t> triangles) const {
    if (triangles.size() % 3 != 0) {
        throw ArgumentOutOfRangeException(fmt::format("{} indices do not make whole triangles", triangles.size()));
    }
    for (const uint32_t index : triangles) {
        if (index >= vertices.size()) {
            throw ArgumentOutOfRangeException(
                fmt::format("The index {} is beyond the mesh's {} vertices", index, vertices.size()));
        }
    }
}

void Mesh3D::SetTriangles(std::vector<uint32_t> value) {
    CheckTriangles(value);
    indices = std::move(value);
    // An empty list still leaves one sub-mesh, of no indices.
    subMeshes = {{0, static_cast<uint32_t>(indices.size())}};
    Changed();
}

void Mesh3D::AddSubMesh(std::span<const uint32_t> triangles) {
    CheckTriangles(triangles);
    // Keeps the first index and the count of every appended sub-mesh within 32 bits.
    if (indices.size() + triangles.size() > std::numeric_limits<uint32_t>::max()) {
        throw ArgumentOutOfRangeException("A mesh cannot hold that many indices");
    }
    // Recorded before the indices are appended, since the old size is where the new range begins:
    // 6 indices added to 36 give the range {36, 6}.
    subMeshes.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(triangles.size())});
    indices.insert(indices.end(), triangles.begin(), triangles.end());
    Changed();
}

std::span<const uint32_t> Mesh3D::IndicesOf(size_t subMesh) const {
    if (subMesh >= subMeshes.size()) {
        throw ArgumentOutOfRangeException(
            fmt::format("The mesh \"{}\" has no sub-mesh {} of {}", name, subMesh, subMeshes.size()));
    }
    // A view into the mesh's own indices, good only until its triangles change.
    return std::span(indices).subspan(subMeshes[subMesh].FirstIndex, subMeshes[subMesh].IndexCount);
}

void Mesh3D::SetSkin(std::vector<SkinWeights> weights, std::vector<Matrix4> poses) {
    CheckLength<SkinWeights>(weights, vertices.size(), "skin weights");
    for (const SkinWeights& vertex : weights) {
        for (int i = 0; i < 4; ++i) {
            // A joint of weight 0 moves nothing, so unused slots may hold any number. That the
            // weights add up to 1 is left to the caller.
            if (vertex.Weights[i] != 0 && vertex.Joints[i] >= poses.size()) {
                throw ArgumentOutOfRangeException(
                    fmt::format("A vertex is bound to joint {} of {}", vertex.Joints[i], poses.size()));
            }
        }
    }
    skin = std::move(weights);
    bindPoses = std::move(poses);
    Restyled();
}

void Mesh3D::AddBlendShape(BlendShape shape) {
    CheckLength<Vector3>(shape.PositionOffsets, vertices.size(), "blend-shape offsets");
    CheckLength<Vector3>(shape.NormalOffsets, vertices.size(), "blend-shape normal offsets");
    // A shape that moves only normals gets position offsets of zero, because `SetVertices` tells
    // by their number whether a shape still fits.
    if (shape.PositionOffsets.empty() && !vertices.empty()) shape.PositionOffsets.resize(vertices.size());
    blendShapes.push_back(std::move(shape));
    Restyled();
}

int Mesh3D::BlendShapeIndex(std::string_view shapeName) const {
    // Of several shapes with one name, the first added is found.
    const auto found = std::ranges::find(blendShapes, shapeName, &BlendShape::Name);
    return found == blendShapes.end() ? -1 : static_cast<int>(found - blendShapes.begin());
}

void Mesh3D::RecalculateNormals() {
    std::vector<Vector3> sums(vertices.size());
    // Written as `i + 2 < size` because `size - 2` would wrap round for an empty mesh.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Not normalised, so that larger faces count for more.
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vector3& sum : sums) {
        const float length = glm::length(sum);
        // A vertex that no triangle uses, or only triangles without area, has a sum of zero; it
        // gets an upward normal instead of a division by zero.
        sum = length > 0 ? sum / length : Vector3(0, 1, 0);
    }
    normals = std::move(sums);
    Restyled();
}

void Mesh3D::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
    } else {
        // Starts from a real vertex, not from zero, which would stretch the box of a mesh that
        // lies away from its origin.
        Vector3 min = vertices.front(), max = vertices.front();
        for (const Vector3& vertex : vertices) {
            min = glm::min(min, vertex);
            max = glm::max(max, vertex);
        }
        bounds = Bounds::FromMinMax(min, max);
    }
    Restyled();
}

void Mesh3D::MakeDetails() const {
    // Fewer triangles than this gain too little to be worth a draw of their own.
    constexpr size_t Smallest = 300;
    constexpr int MostLevels = 3;
    // At most this far from the surface, relative to the mesh's size: beyond it a level is not worth making.
    constexpr float MostError = 0.02f;
    // Leaves `details` empty. It also makes `vertices.front()` below valid, since a mesh with
    // triangles has vertices.
    if (indices.size() / 3 < Smallest) return;
    // The simplifier measures errors relative to the mesh's extent; this factor turns them into
    // the mesh's units.
    const float scale = meshopt_simplifyScale(&vertices.front().x, vertices.size(), sizeof(Vector3));
    std::vector<uint32_t> coarser;
    for (int level = 0; level < MostLevels; ++level) {
        // From the second level on, these are views into the last element of `details`, so nothing
        // may be appended to it until the loop body is done with them.
        const std::span<const uint32_t> finer = level == 0 ? std::span(indices) : std::span(details.back().Indices);
        const std::span<const SubMesh> parts = level == 0 ? std::span(subMeshes) : std::span(details.back().SubMeshes);
        MeshDetail detail;
        for (const SubMesh& part : parts) {
            const std::span<const uint32_t> from = finer.subspan(part.FirstIndex, part.IndexCount);
            // The simplifier needs room for as many indices as it is given. The copy also serves
            // as the result for a part that is not simplified.
            coarser.assign(from.begin(), from.end());
            float error = 0;
            size_t count = from.size();
            // A part of fewer than 75 triangles is carried over whole, with no error.
            if (from.size() / 3 >= Smallest / 4) {
                // Aims at half the triangles, rounded down to whole ones: 909 indices give 453.
                // The parts are simplified one by one, so their borders are locked; otherwise gaps
                // would open where two of them meet.
                count = meshopt_simplify(coarser.data(), from.data(), from.size(), &vertices.front().x, vertices.size(),
                                         sizeof(Vector3), from.size() / 6 * 3, MostError, meshopt_SimplifyLockBorder,
                                         &error);
            }
            detail.SubMeshes.push_back({static_cast<uint32_t>(detail.Indices.size()), static_cast<uint32_t>(count)});
            detail.Indices.insert(detail.Indices.end(), coarser.begin(), coarser.begin() + count);
            // The worst part speaks for the whole level.
            detail.Error = std::max(detail.Error, error * scale);
        }
        // A level is measured against the one it was made from, so the errors add up: 0.1 on top
        // of 0.2 may stray 0.3 from the mesh itself.
        if (level > 0) detail.Error += details.back().Error;
        // Each level is at least a fifth smaller than the one before, or there is no more to gain.
        if (detail.Indices.size() * 5 > finer.size() * 4) break;
        // Reached only by a level that is small enough: after 3000 indices, one of 2400 is kept
        // and one of 2403 ends the loop unused.
        details.push_back(std::move(detail));
    }
}

// Entry i of the result is the vertex that comes at place i. It reads `details`, so they must be
// made first.
std::vector<uint32_t> Mesh3D::MakeDrawingOrder() const {
    if (details.empty()) return {};
    const size_t count = vertices.size();
    // A vertex that no sub-mesh uses keeps the highest number and so sorts to the end.
    std::vector<uint32_t> part(count, UINT32_MAX), coarsest(count, 0);
    // Goes backwards so that a vertex shared by several sub-meshes ends up with the lowest of
    // them.
    for (size_t subMesh = subMeshes.size(); subMesh-- > 0;) {
        for (const uint32_t vertex : IndicesOf(subMesh)) part[vertex] = static_cast<uint32_t>(subMesh);
    }
    // Each level is made from the one before, so it draws a part of its vertices.
    for (size_t level = 0; level < details.size(); ++level) {
        for (const uint32_t vertex : details[level].Indices) coarsest[vertex] = static_cast<uint32_t>(level + 1);
    }
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    // Within a sub-mesh, the higher level comes first: with two levels, vertices marked 2 lead,
    // then 1, then 0, which only the full mesh draws. The stable sort keeps the mesh's own order
    // among equals.
    std::ranges::stable_sort(order, [&](uint32_t a, uint32_t b) {
        return part[a] != part[b] ? part[a] < part[b] : coarsest[a] > coarsest[b];
    });
    return order;
}

bool Mesh3D::MakeIsClosed() const {
    // Vertices at one place, as along a seam of texture coordinates, are one.
    std::vector<uint32_t> byPlace(vertices.size());
    std::iota(byPlace.begin(), byPlace.end(), 0u);
    // Places are compared exactly, so vertices that differ by the least rounding stay apart and
    // leave the seam open.
    const auto place = [&](uint32_t vertex) {
        const Vector3& at = vertices[vertex];
        return std::tuple(at.x, at.y, at.z);
    };
    std::ranges::sort(byPlace, {}, place);
    std::vector<uint32_t> one(vertices.size());
    // Once sorted, equal places are neighbours, so the number goes up only where the place
    // changes, and `one` gives each vertex the number of its place.
    for (size_t at = 0, id = 0; at < byPlace.size(); ++at) {
        if (at > 0 && place(byPlace[at]) != place(byPlace[at - 1])) ++id;
        one[byPlace[at]] = static_cast<uint32_t>(id);
    }
    std::vector<uint64_t> edges, reversed;
    edges.reserve(indices.size());
    reversed.reserve(indices.size());
    for (size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
        for (int side = 0; side < 3; ++side) {
            const uint64_t from = one[indices[corner + side]], to = one[indices[corner + (side + 1) % 3]];
            // An edge whose ends share a place has no length, as at a collapsed triangle, and
            // would match nothing useful.
            if (from == to) continue;
            // Packs both ends into one number. An edge from 2 to 5 is stored as (2, 5) here and as
            // (5, 2) in `reversed`, so the lists can agree only if another triangle runs from 5 to
            // 2.
            edges.push_back(from << 32 | to);
            reversed.push_back(to << 32 | from);
        }
    }
    std::ranges::sort(edges);
    std::ranges::sort(reversed);
    // Sorted, the two lists are equal when each direction of an edge occurs as often as its
    // opposite. A box passes; a plane fails at its four outer edges, and a mesh without edges does
    // not count as closed.
    return !edges.empty() && edges == reversed;
}

// Writes the cache from a const method without a lock, so the first call after a change must not
// overlap with another thread's use of the mesh.
void Mesh3D::Lay() const {
    if (detailsRevision == revision) return;
    detailsRevision = revision;
    // `MakeDetails` appends and may return early, so old levels have to go first. The drawing
    // order then follows from the new ones.
    details.clear();
    MakeDetails();
    drawingOrder = MakeDrawingOrder();
    closed = MakeIsClosed();
}

// The view lasts until the cache is next filled, so it should not be held across changes to the
// mesh.
std::span<const MeshDetail> Mesh3D::Details() const {
    Lay();
    return details;
}

std::span<const uint32_t> Mesh3D::DrawingOrder() const {
    Lay();
    return drawingOrder;
}

bool Mesh3D::IsClosed() const {
    Lay();
    return closed;
}

}  // namespace Praxim
