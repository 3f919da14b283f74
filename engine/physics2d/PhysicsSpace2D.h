#pragma once

#include <memory>

#include "engine/scene/SceneObject.h"

namespace Praxim {

class Simulation2D;

/// A world of its own for the bodies and colliders below its object. They are simulated in that object's units, so a
/// panel can slide, turn or scale, on a screen of any size, without their noticing. A body with no space above it
/// gives its parent one.
///
/// It steps once a frame, after the updates, and costs nothing while disabled.
class PhysicsSpace2D final : public Component {
public:
    static void Describe(TypeBuilder<PhysicsSpace2D>& type);

    /// The nearest one above an object.
    static Ref<PhysicsSpace2D> Around(const SceneObject& object);

    PhysicsSpace2D();
    ~PhysicsSpace2D() override;

    Vector2 Gravity{0, -2000};
    /// Whether the edges of its rectangle keep the bodies in.
    bool Walls = false;

private:
    int ExecutionOrder() const override { return -100; }
    void OnLateUpdate() override;

    std::unique_ptr<Simulation2D> simulation;
};

}  // namespace Praxim
