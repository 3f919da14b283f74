/*
 * Finds what lies under a point of the screen: 3D colliders through a camera's ray, 2D colliders
 * by a test in their own units. Both components are listed with the `EventSystem` only while they
 * are enabled, and each `CastAt` works out its answer afresh.
 */
#include "engine/physics3d/PhysicsRaycaster.h"

#include "engine/physics2d/Colliders2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Camera.h"

namespace Praxim {

void PhysicsRaycaster::Describe(TypeBuilder<PhysicsRaycaster>& type) {
    type.Base<Component>()
        .Field("eventMask", &PhysicsRaycaster::EventMask)
        .Field("maxDistance", &PhysicsRaycaster::MaxDistance);
}

std::optional<PointerHit> PhysicsRaycaster::CastAt(Vector2 screen) const {
    const Ref<Camera> camera = Object().GetComponent<Camera>();
    // Without an active camera on the same object there is no ray to cast.
    if (!camera || !camera->IsActiveAndEnabled()) return std::nullopt;
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(screen), MaxDistance, EventMask);
    if (!hit) return std::nullopt;
    return PointerHit{hit->Object, hit->Distance, hit->Point, hit->Normal};
}

void PhysicsRaycaster::OnEnabled() {
    EventSystem::Current().AddRaycaster(Ref<Component>(*this));
}

void PhysicsRaycaster::OnDisabled() {
    EventSystem::Current().RemoveRaycaster(*this);
}

void PhysicsRaycaster2D::Describe(TypeBuilder<PhysicsRaycaster2D>& type) {
    type.Base<Component>();
}

std::optional<PointerHit> PhysicsRaycaster2D::CastAt(Vector2 screen) const {
    // Later objects are drawn over earlier ones.
    std::optional<PointerHit> topmost;
    for (const Ref<Collider2D>& collider : Scenes::FindComponents<Collider2D>()) {
        if (!collider->IsActiveAndEnabled()) continue;
        const Vector2 local = collider->GetTransform().InverseTransformPoint(Vector3(screen, 0));
        // Scale 1, because the point has already been brought into the collider's own units.
        const RoundedBox shape = collider->ShapeAt(Vector2(1));
        const Vector2 center = collider->GetRectTransform().GetRect().Center() + collider->Offset;
        // How far the point lies beyond the inner box on each axis, 0 where it is within. With
        // half size (3, 1) and radius 1, a point at (3.6, 1.6) from the center gives (0.6, 0.6),
        // length 0.85, a hit; (3.8, 1.8) gives 1.13, a miss.
        const Vector2 outside = glm::max(glm::abs(local - center) - shape.HalfSize, Vector2());
        if (glm::length(outside) <= shape.Radius)
            topmost = PointerHit{Ref<SceneObject>(collider->Object()), 0, {screen, 0}, {0, 0, -1}};
    }
    // Each hit has overwritten the one before, so this is the last in the order of the search.
    return topmost;
}

void PhysicsRaycaster2D::OnEnabled() {
    EventSystem::Current().AddRaycaster(Ref<Component>(*this));
}

void PhysicsRaycaster2D::OnDisabled() {
    EventSystem::Current().RemoveRaycaster(*this);
}

}  // namespace Praxim
