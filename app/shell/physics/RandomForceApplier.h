#pragma once

#include "engine/scene/SceneObject.h"

namespace Praxim {

class RigidBody2D;

/// Keeps a floating body moving: it gives it a random speed at the start, and a new one whenever it has become too
/// slow or too fast. Disabling it lets the body be held.
class RandomForceApplier final : public Component {
public:
    static void Describe(TypeBuilder<RandomForceApplier>& type);

private:
    void OnFirstFrame() override;
    void OnFixedUpdate() override;

    Ref<RigidBody2D> Body();
    /// Where the body goes, or a random way where it stands still.
    Vector2 Direction();
    void Push(Vector2 direction);

    float lastTick = 0;
    float tickInterval = 1;
    float minForce = 100;
    float maxForce = 200;
    float minMagnitude = 50;
    float maxMagnitude = 400;
    Vector2 directionVector2{};
    float magnitude = 0;
    /// Of its own object where not set.
    Ref<RigidBody2D> rigidBodyComponent;
};

}  // namespace Praxim
