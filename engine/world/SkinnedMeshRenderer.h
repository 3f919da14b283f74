#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/world/Renderers.h"

namespace Praxim {

/// Draws a mesh bent by bones and blend shapes. The bones are transforms elsewhere in the scene, usually below the
/// same model; the mesh's bind poses say where each stood when the mesh was bound.
class SkinnedMeshRenderer final : public WorldRenderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);

    const std::shared_ptr<Mesh3D>& SharedMesh() const { return sharedMesh; }
    /// Sets every blend-shape weight to 0.
    void SetSharedMesh(std::shared_ptr<Mesh3D> value);

    std::span<const Ref<Transform>> Bones() const { return bones; }
    void SetBones(std::vector<Ref<Transform>> value) { bones = std::move(value); }
    /// The bone that the model's bounds follow; null for the renderer's own object.
    const Ref<Transform>& RootBone() const { return rootBone; }
    void SetRootBone(Ref<Transform> value) { rootBone = std::move(value); }

    int BlendShapeCount() const { return static_cast<int>(weights.size()); }
    /// The weight exactly as it was last set, on the scale of 0 to 100 but not clamped to it: the drawing clamps.
    /// Throws `ArgumentOutOfRangeException` for an index beyond the mesh's blend shapes.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    const Mesh3D* DrawnMesh() const override { return sharedMesh.get(); }
    /// Around the bones and the mesh as it was bound, which keeps the moving body inside.
    Bounds WorldBounds() const override;
    Bounds LocalBounds() const override;

    /// For each joint of the skin: from the mesh's space to the world, as it stands now.
    std::vector<Matrix4> SkinMatrices() const;
    /// Where a vertex is drawn now, in the world: moved by the blend shapes, clamped to 0 to 100, and by the bones.
    Vector3 WorldVertex(size_t index) const;

    void Gather(const Camera& camera, std::vector<WorldDraw>& draws) override;
    /// The bending that `Gather` does, for the bones as they stand now, as work that may run on another thread while
    /// other renderers bend theirs: it touches this renderer's own vertices alone, and `Gather` then finds them bent.
    /// Null when the mesh has no skin to bend.
    std::function<void()> BendingWork() const;
    /// How many times this process has bent a skin's vertices, on any thread.
    static uint64_t Bends();

private:
    void CheckBlendShape(int index) const;
    std::shared_ptr<const Mesh3D> MeshToDraw() const override { return sharedMesh; }
    /// The vertices moved by the blend shapes, or null when none is weighed.
    std::shared_ptr<const MovedVertices> Moved() const;
    /// The vertices in the world, moved by the blend shapes and bent by the bones: once a frame, however many passes
    /// draw them, and the same as before while neither moved.
    std::shared_ptr<const MovedVertices> Bent(std::vector<Matrix4> matrices) const;

    std::shared_ptr<Mesh3D> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    std::vector<float> weights;
    mutable std::shared_ptr<MovedVertices> moved;
    mutable std::vector<float> movedWeights;
    mutable uint64_t movedMeshRevision = 0;
    mutable std::shared_ptr<MovedVertices> bent;
    mutable std::vector<Matrix4> bentMatrices;
    mutable std::shared_ptr<const MovedVertices> bentFrom;
    mutable uint64_t bentMeshRevision = 0;
};

}  // namespace Praxim
