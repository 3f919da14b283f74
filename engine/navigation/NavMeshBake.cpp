/*
 * Turns floor and obstacle triangles into one packed Detour tile by way of Recast. The triangles
 * become solid spans in a grid of columns, obstacles are filled, and the filters then strip floor
 * that is too low or at a ledge. What stays open is shrunk by the agent's radius, cut into
 * regions, outlined and split into polygons, which Detour packs into bytes returned as a string.
 * Each stage reads what the one before it left, so their order is fixed. A failed stage throws
 * through `Require`, and `Built` frees the intermediate results on every way out.
 */
#include "engine/navigation/NavMeshBake.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include "engine/core/Exceptions.h"

namespace Praxim {
namespace {

// The most vertices that a Detour polygon can hold; `dtCreateNavMeshData` refuses more.
constexpr int VerticesPerPolygon = 6;
/// Regions smaller than this many cells are islands too small to matter, and are dropped.
constexpr int SmallestRegion = 8 * 8;
// Regions below this many cells are merged into a neighbour where possible. With cells 0.1 m wide,
// 400 cells are 4 square metres.
constexpr int MergedRegion = 20 * 20;

// Owns one Recast object and hands it to its matching free function. When the allocation returned
// null the constructor throws, so the destructor never sees a null. Copying is deleted because two
// owners would free the same object twice.
template <class T, auto Release>
struct Built {
    explicit Built(T* value) : value(value) {
        if (!value) throw InvalidOperationException("Out of memory for the navigation mesh.");
    }
    Built(const Built&) = delete;
    ~Built() { Release(value); }
    T& operator*() const { return *value; }
    T* value;
};

// Recast and Detour report failure by returning false; this turns it into an exception. `step` is
// put into the middle of the message, so it has to read well before "failed".
void Require(bool done, std::string_view step) {
    if (!done) throw InvalidOperationException(fmt::format("The navigation mesh could not be baked: {} failed.", step));
}

/// Fills the columns that an obstacle covers, from its lowest span to its highest.
void FillObstacle(rcContext& context, const rcConfig& config, const NavMeshGeometry& geometry,
                  std::pair<int, int> range, rcHeightfield& solid) {
    // The range is half open and counts triangles, not indices: (4, 6) covers triangles 4 and 5,
    // which are indices 12 to 17.
    const auto [first, end] = range;
    if (first >= end) return;
    Vector3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int i = 3 * first; i < 3 * end; ++i) {
        low = glm::min(low, geometry.Vertices[geometry.Triangles[i]]);
        high = glm::max(high, geometry.Vertices[geometry.Triangles[i]]);
    }
    // The clamp keeps a point on the far border in the last column: at exactly `bmax` the division
    // can give `size`, one past the end.
    const auto cell = [&](float at, int axis, int size) {
        return std::clamp(static_cast<int>(std::floor((at - config.bmin[axis]) / config.cs)), 0, size - 1);
    };
    const int x0 = cell(low.x, 0, config.width), x1 = cell(high.x, 0, config.width);
    const int z0 = cell(low.z, 2, config.height), z1 = cell(high.z, 2, config.height);
    // The obstacle gets a small grid of its own whose columns coincide with those of the large
    // one, so column x here is column x0 + x there. With a grid from 0, cells of 0.1 and an
    // obstacle from 0.55 to 0.92, the columns are 5 to 9 and the small grid runs from 0.5 to 1.0.
    // The vertical origin is shared, so span heights carry over unchanged.
    const float bmin[3] = {config.bmin[0] + static_cast<float>(x0) * config.cs, config.bmin[1],
                           config.bmin[2] + static_cast<float>(z0) * config.cs};
    const float bmax[3] = {config.bmin[0] + static_cast<float>(x1 + 1) * config.cs, config.bmax[1],
                           config.bmin[2] + static_cast<float>(z1 + 1) * config.cs};

    const Built<rcHeightfield, rcFreeHeightField> shape(rcAllocHeightfield());
    Require(rcCreateHeightfield(&context, *shape, x1 - x0 + 1, z1 - z0 + 1, bmin, bmax, config.cs, config.ch),
            "an obstacle's height field");
    const std::vector<unsigned char> areas(end - first, RC_NULL_AREA);
    Require(rcRasterizeTriangles(&context, &geometry.Vertices[0].x, static_cast<int>(geometry.Vertices.size()),
                                 &geometry.Triangles[3 * first], areas.data(), end - first, *shape),
            "rasterising an obstacle");
    for (int z = 0; z < shape.value->height; ++z) {
        for (int x = 0; x < shape.value->width; ++x) {
            const rcSpan* span = shape.value->spans[x + z * shape.value->width];
            if (!span) continue;
            // Spans in a column are linked from low to high, so the first gives the bottom and the
            // last the top. The fill is per column: one that meets only a table's top stays open
            // beneath it.
            const unsigned short bottom = span->smin;
            while (span->next) span = span->next;
            // Recast merges this with the spans it touches. Where the merged top is no more than
            // `walkableClimb` above the floor's, the floor's walkable mark survives; a higher one
            // blocks the column.
            Require(rcAddSpan(&context, solid, x0 + x, z0 + z, bottom, span->smax, RC_NULL_AREA, config.walkableClimb),
                    "filling an obstacle");
        }
    }
}

}  // namespace

std::optional<std::string> BakeNavMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    const auto& [vertices, triangles, walkable, obstacles] = geometry;
    const int vertexCount = static_cast<int>(vertices.size()), triangleCount = static_cast<int>(triangles.size() / 3);
    if (triangleCount == 0 || std::ranges::none_of(walkable, [](uint8_t marked) { return marked != 0; })) return {};

    // A cell a third of the agent's radius wide keeps the agents' distance from walls to within a few centimetres.
    const float radius = std::max(settings.AgentRadius, 0.01f);
    // The default radius of 0.3 gives cells 0.1 wide and 0.02 high. The clamp bounds the cost of
    // tiny agents and the coarseness of huge ones: a radius of 3 would ask for 1.0 and gets 0.5.
    rcConfig config{};
    config.cs = std::clamp(radius / 3, 0.05f, 0.5f);
    // The mesh lies up to a cell's height above the floor, and agents stand on the mesh: a fifth of the width keeps
    // their feet within two centimetres of the floor.
    config.ch = config.cs / 5;
    config.walkableSlopeAngle = std::clamp(settings.MaxSlope, 0.0f, 89.0f);
    // From here sizes are in cells, rounded against the agent: headroom and radius up, climb down.
    // With the defaults, 1.8 m becomes 90 cells, 0.35 m becomes 17 and the radius 3. Recast needs
    // a height of at least 3.
    config.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.AgentHeight / config.ch)));
    config.walkableClimb = std::max(0, static_cast<int>(std::floor(settings.AgentClimb / config.ch)));
    config.walkableRadius = static_cast<int>(std::ceil(radius / config.cs));
    config.maxEdgeLen = static_cast<int>(12 / config.cs);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = SmallestRegion;
    config.mergeRegionArea = MergedRegion;
    config.maxVertsPerPoly = VerticesPerPolygon;
    config.detailSampleDist = config.cs * 6;
    config.detailSampleMaxError = config.ch;

    const float* points = &vertices[0].x;
    rcCalcBounds(points, vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    // Without logging or timers, so the return values are the only sign of failure.
    rcContext context(false);
    const Built<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    Require(rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                                config.ch),
            "the height field");
    // Triangles start as not walkable, and only floor is tested for slope. Steep floor and
    // obstacles keep the null area, but are still rasterised below, where they take up headroom.
    std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
    for (int i = 0; i < triangleCount; ++i) {
        if (!walkable[i]) continue;
        rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, points, vertexCount, &triangles[3 * i], 1,
                                &areas[i]);
    }
    Require(rcRasterizeTriangles(&context, points, vertexCount, triangles.data(), areas.data(), triangleCount, *solid,
                                 config.walkableClimb),
            "rasterising");
    // Before the filters, which have to see the filled obstacles to judge headroom and ledges.
    for (const std::pair<int, int>& obstacle : geometry.Obstacles)
        FillObstacle(context, config, geometry, obstacle, *solid);
    // This one can make spans walkable again, so it runs before the two that only take floor away.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    const Built<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    Require(rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact),
            "compacting");
    // Keeps the agent's centre a radius from every edge, so that paths can treat it as a point. A
    // strip 0.5 m wide vanishes for a radius of 0.3.
    Require(rcErodeWalkableArea(&context, config.walkableRadius, *compact), "eroding");
    Require(rcBuildDistanceField(&context, *compact), "the distance field");
    Require(rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea), "the regions");

    const Built<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Require(rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours),
            "the contours");
    const Built<rcPolyMesh, rcFreePolyMesh> polygons(rcAllocPolyMesh());
    Require(rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons), "the polygons");
    // Slope, headroom or erosion may have removed all the floor, which counts as an empty result
    // and not as a failure.
    if (polygons.value->npolys == 0) return {};
    const Built<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    Require(rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist, config.detailSampleMaxError,
                                  *detail),
            "the detail");

    // Every polygon can be walked: the query filters let through any that has a flag.
    rcPolyMesh& mesh = *polygons;
    for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = 1;

    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.value->meshes;
    params.detailVerts = detail.value->verts;
    params.detailVertsCount = detail.value->nverts;
    params.detailTris = detail.value->tris;
    params.detailTriCount = detail.value->ntris;
    // Detour takes these three in metres, unlike the cell counts in `config`.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = radius;
    params.walkableClimb = settings.AgentClimb;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&params, &data, &size), "packing the polygons");
    // The bytes are binary and may contain zeros, hence the explicit size. The string is a copy,
    // so Detour's buffer goes back through `dtFree`, the counterpart of its own allocator.
    std::string packed(reinterpret_cast<const char*>(data), size);
    dtFree(data);
    return packed;
}

}  // namespace Praxim
