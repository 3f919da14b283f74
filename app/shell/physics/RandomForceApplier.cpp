/*
 * Gives a body a first push and then, at each tick interval, checks its speed and pushes it again
 * if that has left the permitted range. A push keeps the direction in which the body is moving and
 * picks a random one only when it is at rest.
 */
#include "app/shell/physics/RandomForceApplier.h"

#include "engine/physics2d/RigidBody2D.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "framework/foundation/collections/RandomHelper.h"

namespace Praxim {

void RandomForceApplier::Describe(TypeBuilder<RandomForceApplier>& type) {
    type.Base<Component>()
        .Field("lastTick", &RandomForceApplier::lastTick)
        .Field("tickInterval", &RandomForceApplier::tickInterval)
        .Field("minForce", &RandomForceApplier::minForce)
        .Field("maxForce", &RandomForceApplier::maxForce)
        .Field("minMagnitude", &RandomForceApplier::minMagnitude)
        .Field("maxMagnitude", &RandomForceApplier::maxMagnitude)
        .Field("directionVector2", &RandomForceApplier::directionVector2)
        .Field("magnitude", &RandomForceApplier::magnitude)
        .Field("rigidBodyComponent", &RandomForceApplier::rigidBodyComponent);
}

Ref<RigidBody2D> RandomForceApplier::Body() {
    if (!rigidBodyComponent) rigidBodyComponent = GetComponent<RigidBody2D>();
    return rigidBodyComponent;
}

Vector2 RandomForceApplier::Direction() {
    if (const Ref<RigidBody2D> body = Body(); body && body->Velocity != Vector2(0)) return body->Velocity;
    Random& random = RandomHelper::Shared();
    const Vector2 direction(static_cast<float>(random.Range(-10, 10)), static_cast<float>(random.Range(-10, 10)));
    // Callers normalize the result, and a vector of length 0 has no direction to normalize.
    return direction == Vector2(0) ? Vector2(1, 1) : direction;
}

void RandomForceApplier::Push(Vector2 direction) {
    if (const Ref<RigidBody2D> body = Body()) {
        // Replaces the velocity instead of adding to it, so `minForce` and `maxForce` are in
        // effect the bounds of the new speed.
        body->Velocity = glm::normalize(direction) * RandomHelper::Shared().Range(minForce, maxForce);
    }
}

void RandomForceApplier::OnFirstFrame() {
    Push(Direction());
}

void RandomForceApplier::OnFixedUpdate() {
    const Ref<RigidBody2D> body = Body();
    if (!body) return;
    directionVector2 = body->Velocity;
    magnitude = glm::length(directionVector2);
    const auto now = static_cast<float>(Time::Now());
    // With a `lastTick` of 10 and an interval of 2, nothing more happens until the time is past
    // 12. The two measured fields above are still refreshed at every fixed step.
    if (now <= lastTick + tickInterval) return;
    lastTick = now;
    // Both limits are themselves allowed. If the force range lies outside them, a push leads to
    // another one at the next tick.
    if (magnitude < minMagnitude || magnitude > maxMagnitude) {
        directionVector2 = glm::normalize(Direction());
        Push(directionVector2);
    }
}

}  // namespace Praxim
