#pragma once

#include "engine/scene/SceneObject.h"

namespace Praxim {

enum class BodyType2D {
    /// Moved by its velocity, forces, gravity and collisions.
    Dynamic,
    /// Moved only by its velocity and by hand; it pushes dynamic bodies aside.
    Kinematic,
};

/// Lets the `PhysicsSpace2D` above its object move that object. Its shape is the colliders on and below it. Lengths
/// and directions are those of the space. Moving the object by hand puts the body there.
class RigidBody2D final : public Component {
public:
    static void Describe(TypeBuilder<RigidBody2D>& type);

    /// Acts for one fixed step. Only a dynamic body takes forces and impulses.
    void AddForce(Vector2 force);
    void AddImpulse(Vector2 impulse);

    BodyType2D BodyType = BodyType2D::Dynamic;
    /// While false, it stays where it is, and nothing collides with it.
    bool Simulated = true;
    Vector2 Velocity;
    /// Degrees a second, anticlockwise.
    float AngularVelocity = 0;
    float Mass = 1;
    float GravityScale = 1;
    float Drag = 0;
    float AngularDrag = 0.05f;
    bool FreezeRotation = false;

private:
    friend class Simulation2D;

    void OnFirstFrame() override;
    float UsableMass() const { return std::max(1e-6f, Mass); }
};

}  // namespace Praxim
