#include "engine/world/Renderers.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/scene/Transform.h"

namespace Praxim {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) {
    type.Base<Component>();
}

const std::shared_ptr<Mesh3D>& MeshFilter::GetMesh() {
    if (!ownsMesh) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh3D>(*sharedMesh) : std::make_shared<Mesh3D>();
        ownsMesh = true;
    }
    return sharedMesh;
}

void WorldRenderer::Describe(TypeBuilder<WorldRenderer>& type) {
    type.Base<Component>().Field("castShadows", &WorldRenderer::castShadows);
}

void WorldRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    materials = std::move(value);
    ownsMaterials = false;
}

std::span<const std::shared_ptr<Material>> WorldRenderer::Materials() {
    if (!ownsMaterials) {
        for (std::shared_ptr<Material>& material : materials) {
            if (material) material = std::make_shared<Material>(*material);
        }
        ownsMaterials = true;
    }
    return materials;
}

std::shared_ptr<Material> WorldRenderer::GetMaterial() {
    const std::span<const std::shared_ptr<Material>> own = Materials();
    return own.empty() ? nullptr : own.front();
}

void WorldRenderer::SetMaterial(std::shared_ptr<Material> value) {
    materials = {std::move(value)};
    ownsMaterials = true;
}

Bounds WorldRenderer::LocalBounds() const {
    const Mesh3D* mesh = DrawnMesh();
    return mesh ? mesh->GetBounds() : Bounds{};
}

Bounds WorldRenderer::WorldBounds() const {
    return LocalBounds().Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Base<WorldRenderer>();
}

const Mesh3D* MeshRenderer::DrawnMesh() const {
    const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    return filter ? filter->SharedMesh().get() : nullptr;
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<WorldRenderer>().Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh3D> value) {
    sharedMesh = std::move(value);
    weights.assign(sharedMesh ? sharedMesh->BlendShapes().size() : 0, 0.0f);
}

void SkinnedMeshRenderer::CheckBlendShape(int index) const {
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
    weights[static_cast<size_t>(index)] = weight;
}

}  // namespace Praxim
