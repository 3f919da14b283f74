#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace Praxim {

/// What a navigation mesh is baked for: the agents that will walk it.
struct NavMeshBuildSettings {
    /// How far an agent keeps from walls and obstacles, in metres.
    float AgentRadius = 0.3f;
    /// The least headroom an agent needs.
    float AgentHeight = 1.8f;
    /// The highest step it takes.
    float AgentClimb = 0.35f;
    /// The steepest floor it walks, in degrees.
    float MaxSlope = 45;
};

/// Triangles in world space: floors to walk on, where they are not too steep, and obstacles.
struct NavMeshGeometry {
    std::span<const Vector3> Vertices;
    std::span<const int> Triangles;
    /// One for each triangle: whether it is floor.
    std::span<const uint8_t> Walkable;
    /// The first and the last but one triangle of each obstacle. An obstacle is solid from its lowest point to its
    /// highest, as though it were filled, so that nothing walks under a box that stands on the floor.
    std::span<const std::pair<int, int>> Obstacles;
};

/// Bakes the polygons that agents walk on, as one tile of the navigation library's own format. Nothing when no floor
/// is left to walk on; throws `InvalidOperationException` when the bake fails.
std::optional<std::string> BakeNavMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

}  // namespace Praxim
