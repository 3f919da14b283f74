/*
 * Passes questions about rays on to the engine's current `PhysicsWorld3D`.
 */
#include "engine/physics3d/Physics.h"

#include "engine/physics3d/PhysicsWorld3D.h"

namespace Praxim::Physics {

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layers) {
    return PhysicsWorld3D::Current().Raycast(ray.Origin, ray.Direction, maxDistance, layers);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layers) {
    return PhysicsWorld3D::Current().RaycastAll(ray.Origin, ray.Direction, maxDistance, layers);
}

// The plain difference will do as a direction, since the world brings it to length 1; from a point
// to itself it has no length, which the world answers with nothing.
std::optional<RaycastHit> Linecast(Vector3 from, Vector3 to, uint32_t layers) {
    return PhysicsWorld3D::Current().Raycast(from, to - from, glm::distance(from, to), layers);
}

void SetQueriesHitTriggers(bool value) {
    PhysicsWorld3D::Current().SetHitsTriggers(value);
}

}  // namespace Praxim::Physics
