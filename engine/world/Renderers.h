#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh3D.h"
#include "engine/world/WorldView.h"

namespace Praxim {

class Camera;

/// The meshes that markup can name on a `MeshFilter` without a model.
enum class PrimitiveMesh { Box, Plane, Cone, Dome };

/// Holds the mesh that a `MeshRenderer` on the same object draws. In markup, `primitive="Box"` with a `size` gives a
/// box of that size; `primitive="Plane"` a floor of the size's x and z; `primitive="Cone"` a cone in a box of that
/// size, its tip up; `primitive="Dome"` half an ellipsoid in a box of that size, its flat base down.
class MeshFilter final : public Component {
public:
    static void Describe(TypeBuilder<MeshFilter>& type);

    const std::shared_ptr<Mesh3D>& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh3D> value) { sharedMesh = std::move(value); }
    /// The filter's own copy of the shared mesh, made on first use, so that changing it changes no other object.
    /// With no mesh, a new empty one.
    const std::shared_ptr<Mesh3D>& GetMesh();

private:
    void OnCreated() override;

    std::shared_ptr<Mesh3D> sharedMesh;
    bool ownsMesh = false;
    std::optional<PrimitiveMesh> primitive;
    Vector3 size{1};
};

/// What draws a mesh in the world: one material for each sub-mesh, and any more drawn again over the last sub-mesh,
/// as outlines and glows are.
class WorldRenderer : public Component {
public:
    static void Describe(TypeBuilder<WorldRenderer>& type);

    /// The materials as assets, shared with every renderer that uses them.
    std::span<const std::shared_ptr<Material>> SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);
    /// The renderer's own copies: the first call copies every shared material once, so that changing them changes
    /// no asset. Materials assigned later are taken as they are.
    std::span<const std::shared_ptr<Material>> Materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> value) { SetSharedMaterials(std::move(value)); }
    /// The first of `Materials`, or null.
    std::shared_ptr<Material> GetMaterial();
    /// Makes it the only material.
    void SetMaterial(std::shared_ptr<Material> value);
    std::shared_ptr<Material> SharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }

    bool CastsShadows() const { return castShadows; }
    void SetCastsShadows(bool value) { castShadows = value; }

    /// Another renderer that hides a run of its mesh's indices wherever it is drawn, as clothes hide the skin.
    struct Cover {
        Ref<WorldRenderer> Renderer;
        SubMesh Indices;
    };
    /// A run is not drawn at the mesh's finest level while a renderer that covers it is active and enabled.
    void SetCovers(const std::vector<Cover>& value);
    std::vector<Cover> Covers() const;

    /// What it draws now, in its object's space; null for nothing.
    virtual const Mesh3D* DrawnMesh() const = 0;
    /// The box around what it draws, in its object's space.
    virtual Bounds LocalBounds() const;
    /// The same in world space.
    virtual Bounds WorldBounds() const;

    /// Adds what it draws for a camera: each material over its sub-mesh, and those beyond the sub-meshes again over
    /// the last one.
    virtual void Gather(const Camera& camera, std::vector<WorldDraw>& draws);

protected:
    WorldRenderer() = default;

    /// The mesh as the driver takes it.
    virtual std::shared_ptr<const Mesh3D> MeshToDraw() const = 0;
    /// One draw for each material, with what they share.
    void AddDraws(const WorldDraw& common, std::vector<WorldDraw>& draws) const;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// The runs that shown covers hide, in order and apart.
    std::vector<SubMesh> HiddenRuns() const;

    std::vector<std::shared_ptr<Material>> materials;
    bool ownsMaterials = false;
    bool castShadows = true;
    /// Side by side: each renderer that covers a run of indices, and the run.
    std::vector<Ref<WorldRenderer>> coverRenderers;
    std::vector<int> coveredFirst, coveredCount;
};

/// Draws the mesh of the `MeshFilter` on its object.
class MeshRenderer final : public WorldRenderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type);

    const Mesh3D* DrawnMesh() const override;

private:
    std::shared_ptr<const Mesh3D> MeshToDraw() const override;
};

}  // namespace Praxim
