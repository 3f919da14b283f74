/*
 * Draws a mesh whose vertices follow blend shapes and bones, worked out on the processor. `Moved`
 * applies the blend shape weights, `SkinMatrices` joins each bone's placement with its bind pose,
 * and `Bent` blends those matrices for each vertex into world space. `Gather` passes the result to
 * `AddDraws`; a mesh without skin weights or bind poses goes there with `Moved` and the object's
 * own matrix instead. `Moved` and `Bent` keep their last result and reuse it while their inputs
 * and the mesh's revision stay the same, so running `BendingWork` ahead of `Gather` spares it the
 * bending.
 */
#include "engine/world/SkinnedMeshRenderer.h"

#include <algorithm>
#include <atomic>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/scene/Transform.h"

namespace Praxim {

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<WorldRenderer>()
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::weights);
}

namespace {

/// The product of two affine matrices, by plain arithmetic on their columns, which a build without optimisation runs
/// far faster than the vector library's product.
void MultiplyAffine(const float* left, const float* right, float* product) {
    // The bottom row of both inputs is taken to be 0, 0, 0, 1 without being read, so the caller
    // has to check it first. `product` must not overlap the inputs, which are still read while it
    // is written.
    for (int column = 0; column < 4; ++column) {
        const float* of = right + column * 4;
        for (int row = 0; row < 3; ++row) {
            product[column * 4 + row] = left[row] * of[0] + left[4 + row] * of[1] + left[8 + row] * of[2] +
                                        (column == 3 ? left[12 + row] : 0.0f);
        }
        product[column * 4 + 3] = column == 3 ? 1.0f : 0.0f;
    }
}

// Counts the times `Bent` really computes, not its reuses, over all renderers together. It is
// atomic because `BendingWork` lets bends run on other threads.
std::atomic<uint64_t> bends = 0;

/// Grows a box of corners `low` and `high` to take in `count` points of three numbers each.
void Enclose(const float* points, size_t count, float* low, float* high) {
    // The corners must already hold a real point, as they are only ever widened. A NaN fails both
    // comparisons and changes nothing.
    for (size_t point = 0; point < count; ++point) {
        for (int axis = 0; axis < 3; ++axis) {
            const float value = points[point * 3 + axis];
            if (value < low[axis]) low[axis] = value;
            if (value > high[axis]) high[axis] = value;
        }
    }
}

}  // namespace

std::vector<Matrix4> SkinnedMeshRenderer::SkinMatrices() const {
    std::vector<Matrix4> matrices;
    if (!sharedMesh) return matrices;
    const auto poses = sharedMesh->BindPoses();
    matrices.resize(poses.size());
    const Matrix4& own = GetTransform().LocalToWorld();
    for (size_t index = 0; index < poses.size(); ++index) {
        // A bone that is null or beyond the list is replaced by the object's own matrix, so its
        // vertices follow the object.
        const Transform* bone = index < bones.size() ? bones[index].Get() : nullptr;
        const Matrix4& toWorld = bone ? bone->LocalToWorld() : own;
        const Matrix4& pose = poses.data()[index];
        // Bones and bind poses place, turn and scale, and nothing more.
        if (toWorld[0][3] == 0 && toWorld[1][3] == 0 && toWorld[2][3] == 0 && pose[0][3] == 0 && pose[1][3] == 0 &&
            pose[2][3] == 0 && toWorld[3][3] == 1 && pose[3][3] == 1) {
            MultiplyAffine(&toWorld[0].x, &pose[0].x, &matrices.data()[index][0].x);
        } else {
            // The full product is slower but holds for matrices with any bottom row.
            matrices[index] = toWorld * pose;
        }
    }
    return matrices;
}

// Null means that no shape has any effect, and callers then read the mesh's own vertices.
std::shared_ptr<const MovedVertices> SkinnedMeshRenderer::Moved() const {
    if (!sharedMesh) return nullptr;
    // Weights beyond 0 to 100 are kept as they were set, and clamped only here.
    std::vector<float> drawn(weights.size());
    // A weight of 25 becomes 0.25, 150 becomes 1 and -10 becomes 0.
    std::ranges::transform(weights, drawn.begin(), [](float weight) { return std::clamp(weight, 0.0f, 100.0f) / 100; });
    if (std::ranges::all_of(drawn, [](float weight) { return weight == 0; })) return nullptr;
    // The revision is compared as well, because the mesh's contents can change while the weights
    // do not.
    if (moved && drawn == movedWeights && movedMeshRevision == sharedMesh->Revision()) return moved;

    const auto positions = sharedMesh->Vertices();
    const auto normals = sharedMesh->Normals();
    // Each change makes a new object: `Bent` compares the pointer to learn whether the shapes
    // moved, and whoever still holds the last result keeps it unaltered.
    auto next = std::make_shared<MovedVertices>();
    next->Positions.assign(positions.begin(), positions.end());
    next->Normals.assign(normals.begin(), normals.end());
    const auto shapes = sharedMesh->BlendShapes();
    // Plain arithmetic on raw numbers, as in `Bent`: faces move every frame while characters talk.
    const auto add = [](const std::vector<Vector3>& offsets, std::vector<Vector3>& to, float weight) {
        const auto* from = reinterpret_cast<const float*>(offsets.data());
        auto* into = reinterpret_cast<float*>(to.data());
        // A shape with fewer offsets than the mesh has vertices moves only the first ones; an
        // empty list moves none.
        const size_t numbers = std::min(offsets.size(), to.size()) * 3;
        for (size_t number = 0; number < numbers; ++number) into[number] += from[number] * weight;
    };
    // Shapes add up: offsets of 2 and 4 at weights 0.5 and 0.25 move a number by 2 in all.
    for (size_t index = 0; index < shapes.size() && index < drawn.size(); ++index) {
        const float weight = drawn[index];
        if (weight == 0) continue;
        const BlendShape& shape = shapes[index];
        add(shape.PositionOffsets, next->Positions, weight);
        add(shape.NormalOffsets, next->Normals, weight);
    }
    // Starts from the first vertex and not from zero, which would stretch the box to the origin.
    Vector3 least = next->Positions.empty() ? Vector3() : next->Positions.front(), most = least;
    Enclose(reinterpret_cast<const float*>(next->Positions.data()), next->Positions.size(), &least.x, &most.x);
    next->Box = Bounds::FromMinMax(least, most);
    next->Revision = (moved ? moved->Revision : 0) + 1;
    moved = std::move(next);
    movedWeights = std::move(drawn);
    movedMeshRevision = sharedMesh->Revision();
    return moved;
}

Vector3 SkinnedMeshRenderer::WorldVertex(size_t index) const {
    if (!sharedMesh || index >= sharedMesh->Vertices().size()) {
        throw ArgumentOutOfRangeException(fmt::format("{} has no vertex {}", ToString(), index));
    }
    const std::shared_ptr<const MovedVertices> shifted = Moved();
    const Vector4 local(shifted ? shifted->Positions[index] : sharedMesh->Vertices()[index], 1);
    const auto skin = sharedMesh->Skin();
    // Without bones the object's matrix alone places the vertex, as in `Gather`.
    if (skin.empty() || sharedMesh->BindPoses().empty()) return GetTransform().LocalToWorld() * local;
    // Every matrix is worked out again on each call, which is costly when many vertices are read
    // this way.
    const std::vector<Matrix4> matrices = SkinMatrices();
    const SkinWeights& weights = skin[index];
    // The sum of where each joint would put the vertex, by weight: x of 2 at 0.75 and x of 6 at
    // 0.25 give 3.
    Vector4 world(0);
    for (int joint = 0; joint < 4; ++joint) {
        if (weights.Weights[joint] == 0) continue;
        const size_t bone = std::min<size_t>(weights.Joints[joint], matrices.size() - 1);
        world += matrices[bone] * local * weights.Weights[joint];
    }
    return world;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!sharedMesh) return {{GetTransform().Position()}, {}};
    const std::shared_ptr<const MovedVertices> shifted = Moved();
    // An estimate that bends no vertices: the unbent box is placed by the object's matrix, then
    // widened to take in the bones.
    const Bounds bound = (shifted ? shifted->Box : sharedMesh->GetBounds()).Transformed(GetTransform().LocalToWorld());
    Vector3 least = bound.Min(), most = bound.Max();
    for (const Ref<Transform>& bone : bones) {
        // Column 3 of a bone's matrix is its position in the world.
        if (bone) Enclose(&bone->LocalToWorld()[3].x, 1, &least.x, &most.x);
    }
    // Limbs reach beyond their joints.
    return Bounds::FromMinMax(least - 0.15f, most + 0.15f);
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    // Goes by way of the world box, since bones can carry the mesh away from where its own box
    // lies.
    return WorldBounds().Transformed(GetTransform().WorldToLocal());
}

// Needs a mesh, which both callers check for. It writes the kept results without a lock, so two
// calls for the same renderer must not overlap.
std::shared_ptr<const MovedVertices> SkinnedMeshRenderer::Bent(std::vector<Matrix4> matrices) const {
    const std::shared_ptr<const MovedVertices> shifted = Moved();
    // The matrices are compared exactly, so a character that holds still costs a comparison, while
    // the smallest move of a bone bends all its vertices again.
    if (bent && matrices == bentMatrices && shifted == bentFrom && bentMeshRevision == sharedMesh->Revision()) {
        return bent;
    }
    const std::span<const Vector3> positions = shifted ? std::span(shifted->Positions) : sharedMesh->Vertices();
    const std::span<const Vector3> normals = shifted ? std::span(shifted->Normals) : sharedMesh->Normals();
    const std::span<const SkinWeights> skin = sharedMesh->Skin();
    ++bends;
    auto next = std::make_shared<MovedVertices>();
    next->Positions.resize(positions.size());
    // Normals that do not match the positions in number are left out, and the result then has
    // none.
    next->Normals.resize(normals.size() == positions.size() ? positions.size() : 0);
    // Plain arithmetic on raw numbers: the columns of the bones' matrices, which are affine, and the vertices' three
    // numbers each. This runs for every vertex of every character each frame, and a build without optimisation would
    // otherwise call a function of the vector library or the containers for every number it reads.
    static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Matrix4) == 16 * sizeof(float));
    const size_t count = std::min(positions.size(), skin.size()), boneCount = matrices.size();
    const bool withNormals = !next->Normals.empty();
    const auto* bones = reinterpret_cast<const float*>(matrices.data());
    const auto* from = reinterpret_cast<const float*>(positions.data());
    const auto* turned = reinterpret_cast<const float*>(normals.data());
    auto* to = reinterpret_cast<float*>(next->Positions.data());
    auto* turnedTo = reinterpret_cast<float*>(next->Normals.data());
    const SkinWeights* weightsOf = skin.data();
    for (size_t vertex = 0; vertex < count; ++vertex) {
        const uint16_t* joints = &weightsOf[vertex].Joints.x;
        const float* weights = &weightsOf[vertex].Weights.x;
        // The blended matrix's first three rows, by columns, in locals of their own: a build without optimisation
        // checks every access to an array.
        float xx = 0, xy = 0, xz = 0, yx = 0, yy = 0, yz = 0, zx = 0, zy = 0, zz = 0, tx = 0, ty = 0, tz = 0;
        for (int joint = 0; joint < 4; ++joint) {
            // Weights are used as they stand and should add up to 1: with a sum of 0.5 the vertex
            // would land halfway to the world's origin.
            const float weight = weights[joint];
            // A joint of no weight may name any bone, even one that is not there.
            if (weight == 0 || joints[joint] >= boneCount) continue;
            const float* bone = bones + size_t{joints[joint]} * 16;
            xx += bone[0] * weight;
            xy += bone[1] * weight;
            xz += bone[2] * weight;
            yx += bone[4] * weight;
            yy += bone[5] * weight;
            yz += bone[6] * weight;
            zx += bone[8] * weight;
            zy += bone[9] * weight;
            zz += bone[10] * weight;
            tx += bone[12] * weight;
            ty += bone[13] * weight;
            tz += bone[14] * weight;
        }
        const float* position = from + vertex * 3;
        const float x = position[0], y = position[1], z = position[2];
        float* bentPosition = to + vertex * 3;
        // In the names, the first letter is the axis read and the second the axis written; `tx`,
        // `ty` and `tz` are the shift.
        bentPosition[0] = xx * x + yx * y + zx * z + tx;
        bentPosition[1] = xy * x + yy * y + zy * z + ty;
        bentPosition[2] = xz * x + yz * y + zz * z + tz;
        if (!withNormals) continue;
        const float* normal = turned + vertex * 3;
        const float nx = normal[0], ny = normal[1], nz = normal[2];
        float* bentNormal = turnedTo + vertex * 3;
        // A normal is a direction, so the shift is left out. Bones that scale change its length
        // too.
        bentNormal[0] = xx * nx + yx * ny + zx * nz;
        bentNormal[1] = xy * nx + yy * ny + zy * nz;
        bentNormal[2] = xz * nx + yz * ny + zz * nz;
    }
    Vector3 least = next->Positions.empty() ? Vector3() : next->Positions.front(), most = least;
    Enclose(to, count, &least.x, &most.x);
    next->Box = Bounds::FromMinMax(least, most);
    // Counts on from the last result, so a newly bent one never carries the same number as the one
    // it replaces.
    next->Revision = (bent ? bent->Revision : 0) + 1;
    bent = std::move(next);
    bentMatrices = std::move(matrices);
    // Holding the pointer also keeps that object alive, so no later one can have the same address
    // and pass for it in the comparison above.
    bentFrom = shifted;
    bentMeshRevision = sharedMesh->Revision();
    return bent;
}

void SkinnedMeshRenderer::Gather(const Camera&, std::vector<WorldDraw>& draws) {
    if (!sharedMesh) return;
    WorldDraw common{.Mesh = sharedMesh, .CastsShadows = CastsShadows()};
    if (sharedMesh->Skin().empty() || sharedMesh->BindPoses().empty()) {
        common.Model = GetTransform().LocalToWorld();
        common.Moved = Moved();
    } else {
        // Bent here, once for every camera and pass, rather than by the driver in each.
        common.Moved = Bent(SkinMatrices());
    }
    AddDraws(common, draws);
}

uint64_t SkinnedMeshRenderer::Bends() {
    return bends;
}

std::function<void()> SkinnedMeshRenderer::BendingWork() const {
    if (!sharedMesh || sharedMesh->Skin().empty() || sharedMesh->BindPoses().empty()) return nullptr;
    // The matrices are worked out now, on the calling thread, so the job itself reads no
    // transform. It gives them away when it runs, so it may run only once, and the renderer must
    // outlive it.
    return [this, matrices = SkinMatrices()]() mutable { Bent(std::move(matrices)); };
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh3D> value) {
    sharedMesh = std::move(value);
    // Weights set for the last mesh are lost: there is now one for each shape of the new mesh, all
    // 0.
    weights.assign(sharedMesh ? sharedMesh->BlendShapes().size() : 0, 0.0f);
}

void SkinnedMeshRenderer::CheckBlendShape(int index) const {
    // With no shapes, every index throws, 0 included.
    if (index < 0 || index >= BlendShapeCount()) {
        throw ArgumentOutOfRangeException(
            fmt::format("{} has no blend shape {} of {}", ToString(), index, BlendShapeCount()));
    }
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    CheckBlendShape(index);
    return weights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    CheckBlendShape(index);
    // Nothing is rebuilt here; `Moved` notices the change when it next compares the weights.
    weights[static_cast<size_t>(index)] = weight;
}

}  // namespace Praxim
