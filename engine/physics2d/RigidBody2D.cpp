/*
 * Holds the settings and velocities that the simulation reads before a step, and takes the new
 * velocities back after it. Forces and impulses change only `Velocity`, which reaches the world
 * when the space next steps.
 */
#include "engine/physics2d/RigidBody2D.h"

#include "engine/physics2d/PhysicsSpace2D.h"
#include "engine/scene/Time.h"

namespace Praxim {

void RigidBody2D::Describe(TypeBuilder<RigidBody2D>& type) {
    type.Base<Component>()
        .Field("bodyType", &RigidBody2D::BodyType)
        .Field("simulated", &RigidBody2D::Simulated)
        .Field("velocity", &RigidBody2D::Velocity)
        .Field("angularVelocity", &RigidBody2D::AngularVelocity)
        .Field("mass", &RigidBody2D::Mass)
        .Field("gravityScale", &RigidBody2D::GravityScale)
        .Field("drag", &RigidBody2D::Drag)
        .Field("angularDrag", &RigidBody2D::AngularDrag)
        .Field("freezeRotation", &RigidBody2D::FreezeRotation);
}

void RigidBody2D::AddForce(Vector2 force) {
    AddImpulse(force * Time::FixedDeltaTime);
}

void RigidBody2D::AddImpulse(Vector2 impulse) {
    // An impulse of 10 on a mass of 2 adds 5 to the velocity.
    if (BodyType == BodyType2D::Dynamic && Simulated) Velocity += impulse / UsableMass();
}

void RigidBody2D::OnFirstFrame() {
    // The parent's new space then also serves siblings that look for one later.
    if (const auto parent = Object().Parent(); parent && !PhysicsSpace2D::Around(Object())) {
        parent->AddComponent<PhysicsSpace2D>();
    }
}

}  // namespace Praxim
