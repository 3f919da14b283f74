/*
 * Supplies the meshes and materials that the world draws. A renderer belongs to the current
 * `WorldSystem` while it is enabled; `Gather` asks the subclass for a mesh through `MeshToDraw`,
 * and `AddDraws` turns it into one `WorldDraw` for each material that is not null, along with the
 * index runs that active covers hide. `MeshRenderer` takes its mesh from the `MeshFilter` beside
 * it. Meshes and materials stay shared until a caller asks for its own, which `ownsMesh` and
 * `ownsMaterials` record.
 */
#include "engine/world/Renderers.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/world/WorldSystem.h"

namespace Praxim {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) {
    type.Base<Component>()
        .Field("primitive", &MeshFilter::primitive)
        .Field("size", &MeshFilter::size)
        .Field("sharedMesh", &MeshFilter::sharedMesh);
}

// A mesh that is already set wins over `primitive`; with neither, the filter stays without a mesh.
void MeshFilter::OnCreated() {
    if (sharedMesh || !primitive) return;
    switch (*primitive) {
        case PrimitiveMesh::Box: sharedMesh = Mesh3D::Box(size); break;
        case PrimitiveMesh::Plane: sharedMesh = Mesh3D::Plane({size.x, size.z}); break;
        case PrimitiveMesh::Cone: sharedMesh = Mesh3D::Cone(size); break;
        case PrimitiveMesh::Dome: sharedMesh = Mesh3D::Dome(size); break;
    }
}

const std::shared_ptr<Mesh3D>& MeshFilter::GetMesh() {
    if (!ownsMesh) {
        // The copy takes the place of `sharedMesh`, so `SharedMesh` and the renderer see it too
        // from then on.
        sharedMesh = sharedMesh ? std::make_shared<Mesh3D>(*sharedMesh) : std::make_shared<Mesh3D>();
        ownsMesh = true;
    }
    return sharedMesh;
}

void WorldRenderer::Describe(TypeBuilder<WorldRenderer>& type) {
    type.Base<Component>()
        .Field("castShadows", &WorldRenderer::castShadows)
        .Field("materials", &WorldRenderer::materials)
        .Field("coverRenderers", &WorldRenderer::coverRenderers)
        .Field("coveredFirst", &WorldRenderer::coveredFirst)
        .Field("coveredCount", &WorldRenderer::coveredCount);
}

void WorldRenderer::SetCovers(const std::vector<Cover>& value) {
    coverRenderers.clear();
    coveredFirst.clear();
    coveredCount.clear();
    for (const Cover& cover : value) {
        coverRenderers.push_back(cover.Renderer);
        coveredFirst.push_back(static_cast<int>(cover.Indices.FirstIndex));
        coveredCount.push_back(static_cast<int>(cover.Indices.IndexCount));
    }
}

std::vector<WorldRenderer::Cover> WorldRenderer::Covers() const {
    std::vector<Cover> covers;
    // The three lists are separate fields, so the shortest decides: lengths 3, 3 and 2 give two
    // covers.
    const size_t count = std::min({coverRenderers.size(), coveredFirst.size(), coveredCount.size()});
    for (size_t index = 0; index < count; ++index) {
        covers.push_back({coverRenderers[index],
                          {static_cast<uint32_t>(coveredFirst[index]), static_cast<uint32_t>(coveredCount[index])}});
    }
    return covers;
}

std::vector<SubMesh> WorldRenderer::HiddenRuns() const {
    std::vector<SubMesh> runs;
    for (const Cover& cover : Covers()) {
        if (cover.Renderer && cover.Renderer->IsActiveAndEnabled() && cover.Indices.IndexCount > 0)
            runs.push_back(cover.Indices);
    }
    // In order of their first index, each run needs comparing only with the last one joined.
    std::ranges::sort(runs, {}, &SubMesh::FirstIndex);
    // Runs that touch or overlap become one.
    std::vector<SubMesh> joined;
    for (const SubMesh& run : runs) {
        // {0, 6} and {4, 6} join to {0, 10}, and {6, 3} would join {0, 6} by touching it. The
        // larger end is kept, so {2, 2} after {0, 10} does not shorten it.
        if (!joined.empty() && run.FirstIndex <= joined.back().FirstIndex + joined.back().IndexCount) {
            SubMesh& last = joined.back();
            last.IndexCount =
                std::max(last.FirstIndex + last.IndexCount, run.FirstIndex + run.IndexCount) - last.FirstIndex;
        } else {
            joined.push_back(run);
        }
    }
    return joined;
}

void WorldRenderer::OnEnabled() {
    WorldSystem::Current().Add(*this);
}

void WorldRenderer::OnDisabled() {
    WorldSystem::Current().Remove(*this);
}

void WorldRenderer::AddDraws(const WorldDraw& common, std::vector<WorldDraw>& draws) const {
    if (!common.Mesh) return;
    const int subMeshes = static_cast<int>(common.Mesh->SubMeshes().size());
    if (subMeshes == 0) return;
    const std::vector<SubMesh> hidden = coverRenderers.empty() ? std::vector<SubMesh>() : HiddenRuns();
    for (size_t index = 0; index < materials.size(); ++index) {
        // A null material draws nothing but keeps its place, so the materials after it stay on
        // their own sub-meshes.
        if (!materials[index]) continue;
        WorldDraw& draw = draws.emplace_back(common);
        // With two sub-meshes and four materials, the draws take sub-meshes 0, 1, 1 and 1.
        draw.SubMesh = std::min(static_cast<int>(index), subMeshes - 1);
        draw.Material = materials[index];
        draw.Hidden = hidden;
    }
}

void WorldRenderer::Gather(const Camera&, std::vector<WorldDraw>& draws) {
    AddDraws({.Mesh = MeshToDraw(), .Model = GetTransform().LocalToWorld(), .CastsShadows = castShadows}, draws);
}

void WorldRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    materials = std::move(value);
    ownsMaterials = false;
}

// A material that stands in two places becomes two separate copies. Null places stay null.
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
    // Marked as owned, so that `Materials` hands out this very object and not a copy.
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
    // The returned pointer owns nothing: the mesh lives on through the filter's reference, so do
    // not keep it past a change of the filter's mesh.
    return MeshToDraw().get();
}

std::shared_ptr<const Mesh3D> MeshRenderer::MeshToDraw() const {
    const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    // Without a filter the mesh is null, and `AddDraws` then adds nothing.
    return filter ? filter->SharedMesh() : nullptr;
}

}  // namespace Praxim
