#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshBake.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Praxim {

class Engine;
class NavMeshAgent;

/// The current engine's navigation mesh and the crowd of agents on it. The mesh is baked from the enabled
/// `NavigationArea`s of the loaded scenes when a scene has loaded, and again at the next navigation step after one of
/// them or the `NavigationSettings` came or went. A bake is kept in the data folder under a hash of what went into
/// it, so that the same scene loads its mesh from there next time. A set can ship its bake among the resources, named
/// the same way, so that even its first load bakes nothing; a set that changed has another hash and is baked anew.
class NavMesh final : public Trackable {
public:
    /// The resource folder of the shipped bakes, which the build fills (tools/bake/).
    static constexpr std::string_view ShippedBakeFolder = "set/navmesh";

    static NavMesh& Current();
    /// The name of the file of a bake, kept or shipped, of that hash.
    static std::string BakeFileName(uint64_t hash);
    /// The shipped bake of that hash among the resources, if there is one.
    static std::optional<std::filesystem::path> FindShippedBake(uint64_t hash);

    explicit NavMesh(Engine& engine);
    NavMesh(const NavMesh&) = delete;
    ~NavMesh();

    /// Bakes now, unless what is marked is what the mesh was baked from, and places the agents that wait for it.
    void Bake();
    /// Whether there is a mesh to walk on.
    bool HasMesh() const { return mesh != nullptr; }
    /// The hash of what the mesh was baked from; 0 without a mesh.
    uint64_t ContentHash() const { return meshHash; }
    const NavMeshBuildSettings& Settings() const { return settings; }
    /// How far a point may lie beside or above the mesh and still be taken as on it: where an agent is placed, or a
    /// destination found.
    Vector3 SearchExtents() const;

    /// Where a step over the floor from `from` towards `to` ends when it keeps to the mesh: `to` where that lies on
    /// the mesh; otherwise as far as the mesh goes, sliding along its edge, at the height of `to`. A step from a point
    /// off the mesh, or with no mesh, ends at `to`.
    Vector3 StepAlong(Vector3 from, Vector3 to) const;

    /// Asks for a bake at the next navigation step. Areas and settings call it as they come and go; whoever moves a
    /// marked object, or changes its mesh, calls it too.
    void MarkChanged() { changed = true; }

private:
    friend class NavMeshAgent;

    void Step();
    /// The data of the bake with that hash, from the data folder or the shipped bakes, or baked now and kept in the
    /// data folder.
    std::optional<std::string> LoadOrBake(uint64_t hash, const NavMeshGeometry& geometry) const;
    std::filesystem::path CacheFile(uint64_t hash) const;
    void Use(std::string data, uint64_t hash);
    void RebuildCrowd(int capacity);

    // For the agents.
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    /// A place in the crowd for the agent, at a point of the mesh; -1 when the crowd cannot take it.
    int Join(const float* position);
    /// Whether the agent may be placed now, or must wait for a bake.
    bool IsCurrent() const { return !changed; }

    std::filesystem::path cacheFolder;
    NavMeshBuildSettings settings;
    bool changed = false;

    std::string data;
    uint64_t meshHash = 0;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd;
    int crowdCapacity = 0;
    std::vector<Ref<NavMeshAgent>> agents;
};

}  // namespace Praxim
