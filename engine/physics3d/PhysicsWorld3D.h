#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics3d/Physics.h"
#include "engine/world/Mesh3D.h"

namespace Praxim {

class Collider;

/// The 3D world's colliders, mirrored into the collision library. Lives in `Engine::State`. Colliders join it while
/// they are enabled; every step and every question first brings it up to date with where their objects are.
///
/// It steps with the fixed steps, so a time scale of 0 stops it.
class PhysicsWorld3D {
public:
    static PhysicsWorld3D& Current();

    PhysicsWorld3D();
    ~PhysicsWorld3D();

    void Add(Collider& collider);
    /// Whatever it touched is told that it left.
    void Remove(Collider& collider);
    /// Says that a collider's shape has changed.
    void Reshape(Collider& collider);

    /// Moves every collider to its object and tells who met and who parted.
    void Step();

    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float distance, uint32_t layers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float distance, uint32_t layers);

    struct SweepHit {
        /// Along the motion, from 0 to 1.
        float Fraction = 1;
        Vector3 Normal{};
    };

    /// The first solid that an upright capsule meets on its way, other than `self`. Triggers are passed through.
    std::optional<SweepHit> SweepCapsule(const Collider& self, Vector3 from, Vector3 to, float radius, float height);

    Bounds BoundsOf(const Collider& collider);

    /// Whether questions see triggers.
    void SetHitsTriggers(bool value);

private:
    class Native;
    std::unique_ptr<Native> native;
};

}  // namespace Praxim
