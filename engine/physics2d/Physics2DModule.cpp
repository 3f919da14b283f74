/*
 * Registers the space, the body and the concrete colliders; the abstract collider base is left
 * out.
 */
#include "engine/physics2d/Physics2DModule.h"

#include "engine/physics2d/Colliders2D.h"
#include "engine/physics2d/PhysicsSpace2D.h"
#include "engine/physics2d/RigidBody2D.h"

namespace Praxim {

void RegisterPhysics2D(Engine&) {
    RegisterTypes<BoxCollider2D, CapsuleCollider2D, CircleCollider2D, PhysicsSpace2D, RigidBody2D>();
}

}  // namespace Praxim
