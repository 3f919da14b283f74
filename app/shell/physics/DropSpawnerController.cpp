/*
 * Each frame moves the object along its own x axis and then compares its position with the
 * boundary on the side it is heading for, turning round once it is past. The sign of
 * `_direction.x` alone decides which boundary that is.
 */
#include "app/shell/physics/DropSpawnerController.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"

namespace Praxim {

void DropSpawnerController::Describe(TypeBuilder<DropSpawnerController>& type) {
    type.Base<Component>()
        .Field("leftBoundry", &DropSpawnerController::leftBoundry)
        .Field("rightBoundry", &DropSpawnerController::rightBoundry)
        .Field("speed", &DropSpawnerController::speed)
        .Field("_direction", &DropSpawnerController::_direction)
        .Method("ChangeDirection", &DropSpawnerController::ChangeDirection)
        .Method("CheckBoundries", &DropSpawnerController::CheckBoundries);
}

Ref<SceneObject> DropSpawnerController::TargetBoundry() const {
    return MovingRight() ? rightBoundry : leftBoundry;
}

void DropSpawnerController::ChangeDirection() {
    _direction = MovingRight() ? Vector2(-1, 0) : Vector2(1, 0);
}

void DropSpawnerController::CheckBoundries() {
    const Ref<SceneObject> target = TargetBoundry();
    // With no boundary set on this side it simply keeps going.
    if (!target) return;
    const float x = Object().GetRectTransform().LocalPosition().x;
    const float limit = target->GetRectTransform().LocalPosition().x;
    // Only the boundary ahead is tested, so an overshoot doesn't flip it back: at 301 with a limit
    // of 300 it turns left, and the next test is against the left one.
    if (MovingRight() ? x > limit : x < limit) ChangeDirection();
}

void DropSpawnerController::OnUpdate() {
    Transform& transform = Object().GetRectTransform();
    const Vector2 step = _direction * speed * Time::DeltaTime();
    transform.SetLocalPosition(transform.LocalPosition() + transform.LocalRotation() * Vector3(step, 0));
    CheckBoundries();
}

}  // namespace Praxim
