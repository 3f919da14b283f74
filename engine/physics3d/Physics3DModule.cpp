/*
 * Registers the component types of 3D physics and runs the world's step in the physics phase.
 */
#include "engine/physics3d/Physics3DModule.h"

#include "engine/physics3d/CharacterController.h"
#include "engine/physics3d/PhysicsRaycaster.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/scene/Engine.h"

namespace Praxim {

void RegisterPhysics3D(Engine& engine) {
    RegisterTypes<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController, PhysicsRaycaster,
                  PhysicsRaycaster2D>();
    // The world is looked up at each call, not captured once at registration.
    engine.On(FramePhase::Physics, [] { PhysicsWorld3D::Current().Step(); });
}

}  // namespace Praxim
