#include "engine/navigation/NavMesh.h"

#include <cstring>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/world/Renderers.h"

namespace Praxim {
namespace {

/// Nearer than this beside the mesh, a point is on it.
constexpr float OnTheMesh = 1e-3f;

static_assert(sizeof(dtPolyRef) <= sizeof(uint64_t));

/// The search nodes of a path query: enough for a path across a large floor.
constexpr int QueryNodes = 4096;
constexpr int FewestCrowdPlaces = 64;
/// What a file of the cache begins with, before its length and the checksum of what follows. Its number goes up
/// whenever the same triangles would bake differently, so that bakes kept by an older version are baked again.
constexpr std::string_view CacheMagic = "praxim-navmesh-2\n";
constexpr std::string_view BakeExtension = ".navmesh";

/// FNV-1a, which is enough to tell bakes apart.
class Hasher {
public:
    void Add(const void* bytes, size_t size) {
        for (const auto* byte = static_cast<const unsigned char*>(bytes); size--; ++byte) {
            value = (value ^ *byte) * 0x100000001b3;
        }
    }
    template <class T>
    void Add(const T& plain) {
        Add(&plain, sizeof plain);
    }
    uint64_t Value() const { return value; }

private:
    uint64_t value = 0xcbf29ce484222325;
};

uint64_t Checksum(std::string_view bytes) {
    Hasher hasher;
    hasher.Add(bytes.data(), bytes.size());
    return hasher.Value();
}

/// A bake as it is kept: the magic, its length and checksum, and the bake.
std::string KeptBake(std::string_view baked) {
    std::string kept(CacheMagic);
    const uint64_t size = baked.size(), checksum = Checksum(baked);
    kept.append(reinterpret_cast<const char*>(&size), 8);
    kept.append(reinterpret_cast<const char*>(&checksum), 8);
    kept += baked;
    return kept;
}

/// The bake in a kept file; nothing when there is none, or it is damaged or of another version.
std::optional<std::string> ReadKeptBake(const std::filesystem::path& file) {
    const std::optional<std::string> kept = Files::TryRead(file);
    if (!kept || !kept->starts_with(CacheMagic) || kept->size() < CacheMagic.size() + 16) return std::nullopt;
    uint64_t size = 0, checksum = 0;
    std::memcpy(&size, kept->data() + CacheMagic.size(), 8);
    std::memcpy(&checksum, kept->data() + CacheMagic.size() + 8, 8);
    const std::string_view content = std::string_view(*kept).substr(CacheMagic.size() + 16);
    if (content.size() != size || Checksum(content) != checksum) return std::nullopt;
    return std::string(content);
}

/// The marked triangles of the loaded scenes, in world space.
struct Collected {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<uint8_t> walkable;
    std::vector<std::pair<int, int>> obstacles;
};

Collected Collect(const NavMeshBuildSettings& settings, uint64_t& hash) {
    Collected collected;
    Hasher hasher;
    hasher.Add(settings);
    for (const Ref<NavigationArea>& area : Scenes::FindComponents<NavigationArea>()) {
        if (!area->IsActiveAndEnabled()) continue;
        const Ref<MeshFilter> filter = area->GetComponent<MeshFilter>();
        const Mesh3D* mesh = filter ? filter->SharedMesh().get() : nullptr;
        if (!mesh) {
            Logger::Error(
                fmt::format("The navigation area on \"{}\" has no mesh, so agents ignore it.", area->Object().Name()),
                area.Get());
            continue;
        }
        const Matrix4& toWorld = area->GetTransform().LocalToWorld();
        const auto first = static_cast<int>(collected.vertices.size());
        for (const Vector3& vertex : mesh->Vertices()) collected.vertices.emplace_back(toWorld * Vector4(vertex, 1));
        for (const uint32_t index : mesh->Indices()) collected.triangles.push_back(first + static_cast<int>(index));
        const auto firstTriangle = static_cast<int>(collected.walkable.size());
        collected.walkable.resize(collected.triangles.size() / 3, area->Kind() == NavigationAreaKind::Walkable);
        if (area->Kind() == NavigationAreaKind::Obstacle) {
            collected.obstacles.emplace_back(firstTriangle, static_cast<int>(collected.walkable.size()));
        }

        hasher.Add(area->Kind());
        hasher.Add(collected.vertices.data() + first, (collected.vertices.size() - first) * sizeof(Vector3));
        hasher.Add(mesh->Indices().data(), mesh->Indices().size_bytes());
    }
    hash = hasher.Value();
    return collected;
}

NavMeshBuildSettings SceneSettings() {
    const Ref<NavigationSettings> found = Scenes::FindComponent<NavigationSettings>();
    if (!found || !found->IsActiveAndEnabled()) return {};
    return {found->AgentRadius, found->AgentHeight, found->AgentClimb, found->MaxSlope};
}

}  // namespace

NavMesh& NavMesh::Current() {
    return Engine::Current().State<NavMesh>();
}

NavMesh::NavMesh(Engine& engine)
    : mesh(nullptr, dtFreeNavMesh), query(nullptr, dtFreeNavMeshQuery), crowd(nullptr, dtFreeCrowd) {
    if (!engine.Options().dataFolder.empty()) cacheFolder = engine.Options().dataFolder / "navigation";
    engine.On(FramePhase::Navigation, {this, &NavMesh::Step});
    engine.OnSceneLoaded({this, [this](Scene&) { Bake(); }});
}

NavMesh::~NavMesh() {
    // The crowd and the query point into the mesh.
    crowd.reset();
    query.reset();
}

void NavMesh::Bake() {
    changed = false;
    settings = SceneSettings();
    uint64_t hash = 0;
    const Collected collected = Collect(settings, hash);
    const bool empty = std::ranges::none_of(collected.walkable, [](uint8_t marked) { return marked != 0; });
    if (empty) hash = 0;
    if (hash != meshHash) {
        std::optional<std::string> baked;
        if (!empty) {
            try {
                baked = LoadOrBake(hash,
                                   {collected.vertices, collected.triangles, collected.walkable, collected.obstacles});
            } catch (const Exception& error) {
                Logger::Exception(error);
            }
        }
        Use(baked.value_or(std::string()), baked ? hash : 0);
    }
    for (const Ref<NavMeshAgent>& agent : std::vector(agents)) {
        if (agent && agent->waitingForBake) agent->Place(true);
    }
}

std::optional<std::string> NavMesh::LoadOrBake(uint64_t hash, const NavMeshGeometry& geometry) const {
    // Kept from an earlier run, or shipped with the set; either is named after what it was baked from, so that a set
    // that changed finds none and is baked anew.
    const std::filesystem::path file = CacheFile(hash);
    if (!file.empty()) {
        if (std::optional<std::string> kept = ReadKeptBake(file)) return kept;
    }
    if (const std::optional<std::filesystem::path> shipped = FindShippedBake(hash)) {
        if (std::optional<std::string> kept = ReadKeptBake(*shipped)) return kept;
        Logger::Warning(fmt::format("The navigation mesh shipped as {} is damaged and is baked anew.",
                                    shipped->filename().string()));
    }

    std::optional<std::string> baked = BakeNavMesh(geometry, settings);
    if (baked && !file.empty()) {
        try {
            Files::Write(file, KeptBake(*baked));
        } catch (const IoException& error) {
            Logger::Warning(fmt::format("The navigation mesh is not kept for next time: {}", error.what()));
        }
    }
    return baked;
}

std::filesystem::path NavMesh::CacheFile(uint64_t hash) const {
    return cacheFolder.empty() ? cacheFolder : cacheFolder / BakeFileName(hash);
}

std::string NavMesh::BakeFileName(uint64_t hash) {
    return fmt::format("{:016x}{}", hash, BakeExtension);
}

std::optional<std::filesystem::path> NavMesh::FindShippedBake(uint64_t hash) {
    const std::string extension(BakeExtension);
    return Resources::FindFile(fmt::format("{}/{:016x}", ShippedBakeFolder, hash), {&extension, 1});
}

void NavMesh::Use(std::string baked, uint64_t hash) {
    for (const Ref<NavMeshAgent>& agent : agents) {
        if (agent) agent->Leave();
    }
    crowd.reset();
    query.reset();
    mesh.reset();
    crowdCapacity = 0;
    data = std::move(baked);
    meshHash = 0;

    if (!data.empty()) {
        // The mesh writes its links into the data, which must stay where it is while the mesh lives.
        mesh.reset(dtAllocNavMesh());
        query.reset(dtAllocNavMeshQuery());
        if (!mesh ||
            dtStatusFailed(
                mesh->init(reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()), 0)) ||
            !query || dtStatusFailed(query->init(mesh.get(), QueryNodes))) {
            Logger::Error("The navigation mesh could not be loaded, so agents cannot walk.");
            query.reset();
            mesh.reset();
            data.clear();
        } else {
            meshHash = hash;
        }
    }
    for (const Ref<NavMeshAgent>& agent : agents) {
        if (agent) agent->waitingForBake = true;
    }
}

void NavMesh::RebuildCrowd(int capacity) {
    std::vector<Ref<NavMeshAgent>> members;
    for (const Ref<NavMeshAgent>& agent : agents) {
        if (agent && agent->IsOnNavMesh()) members.push_back(agent);
    }
    for (const Ref<NavMeshAgent>& agent : members) agent->Leave();

    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, settings.AgentRadius, mesh.get())) {
        crowd.reset();
        crowdCapacity = 0;
        Logger::Error("The crowd of navigation agents could not be made.");
        return;
    }
    crowdCapacity = capacity;

    // Medium quality: the adaptive sampling of velocities, two rings deep enough for racks and passers-by.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);

    for (const Ref<NavMeshAgent>& agent : members) agent->Place(false);
}

void NavMesh::Add(NavMeshAgent& agent) {
    agents.emplace_back(&agent);
}

void NavMesh::Remove(NavMeshAgent& agent) {
    std::erase_if(agents, [&](const Ref<NavMeshAgent>& entry) { return !entry || entry == &agent; });
}

Vector3 NavMesh::SearchExtents() const {
    return {settings.AgentRadius * 2, settings.AgentHeight, settings.AgentRadius * 2};
}

Vector3 NavMesh::StepAlong(Vector3 from, Vector3 to) const {
    if (!query) return to;
    const dtQueryFilter anywhere;
    const Vector3 extents = SearchExtents();
    dtPolyRef polygon = 0;
    Vector3 nearest;
    // On the mesh where the nearest point of it lies straight above or below.
    if (dtStatusSucceed(query->findNearestPoly(&to.x, &extents.x, &anywhere, &polygon, &nearest.x)) && polygon &&
        glm::distance(Vector2(nearest.x, nearest.z), Vector2(to.x, to.z)) < OnTheMesh) {
        return to;
    }
    polygon = 0;
    if (dtStatusFailed(query->findNearestPoly(&from.x, &extents.x, &anywhere, &polygon, &nearest.x)) || !polygon) {
        return to;
    }
    constexpr int MostPolygons = 64;
    dtPolyRef visited[MostPolygons];
    int count = 0;
    Vector3 end;
    if (dtStatusFailed(
            query->moveAlongSurface(polygon, &nearest.x, &to.x, &anywhere, &end.x, visited, &count, MostPolygons))) {
        return to;
    }
    return {end.x, to.y, end.z};
}

int NavMesh::Join(const float* position) {
    if (!mesh) return -1;
    if (!crowd) RebuildCrowd(FewestCrowdPlaces);
    if (!crowd) return -1;

    dtCrowdAgentParams params{};
    params.radius = settings.AgentRadius;
    params.height = settings.AgentHeight;
    params.collisionQueryRange = settings.AgentRadius * 12;
    params.pathOptimizationRange = settings.AgentRadius * 30;
    // No separation: it keeps agents apart by metres, so that two of them never stand where they were sent.
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    int index = crowd->addAgent(position, &params);
    if (index < 0) {
        RebuildCrowd(crowdCapacity * 2);
        if (crowd) index = crowd->addAgent(position, &params);
    }
    return index;
}

void NavMesh::Step() {
    if (changed) Bake();
    const float deltaTime = Time::DeltaTime();
    const std::vector<Ref<NavMeshAgent>> walking(agents);
    for (const Ref<NavMeshAgent>& agent : walking) {
        if (agent) agent->Prepare();
    }
    // With time stopped, so are the agents.
    if (!crowd || deltaTime <= 0) return;
    crowd->update(deltaTime, nullptr);
    for (const Ref<NavMeshAgent>& agent : walking) {
        if (agent) agent->Follow(deltaTime);
    }
}

}  // namespace Praxim
