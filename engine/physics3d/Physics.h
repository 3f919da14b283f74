#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Camera.h"

namespace Praxim {

class Collider;
class SceneObject;

/// Where a ray met a collider.
struct RaycastHit {
    Vector3 Point{};
    /// Of the surface, of length 1.
    Vector3 Normal{};
    /// From the ray's origin.
    float Distance = 0;
    Ref<Praxim::Collider> Collider;
    Ref<SceneObject> Object;
};

/// Questions to the 3D world's colliders. Each sees every collider where its object is now, also one moved in this
/// frame. A mask has a bit for each layer an object can be on.
namespace Physics {

inline constexpr int IgnoreRaycastLayer = 2;
inline constexpr uint32_t AllLayers = ~0u;
/// Every layer but `IgnoreRaycastLayer`.
inline constexpr uint32_t DefaultRaycastLayers = AllLayers & ~(1u << IgnoreRaycastLayer);
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// The nearest collider along the ray, no further than the distance. A ray of no direction, no length, or that starts
/// inside a collider, hits nothing (of that collider).
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity, uint32_t layers = DefaultRaycastLayers);
/// Every collider along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                   uint32_t layers = DefaultRaycastLayers);
/// The first collider on the line from one point to another. A line from a point to itself hits nothing.
std::optional<RaycastHit> Linecast(Vector3 from, Vector3 to, uint32_t layers = DefaultRaycastLayers);

/// Whether questions see triggers. They do not at first: a trigger marks out a place, and a tap, a line of sight or a
/// path should go through it to whatever stands there.
void SetQueriesHitTriggers(bool value);

}  // namespace Physics
}  // namespace Praxim
