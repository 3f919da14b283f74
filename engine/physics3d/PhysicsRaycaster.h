#pragma once

#include "engine/physics3d/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/Raycasters.h"

namespace Praxim {

/// Lets the pointer's events reach objects with 3D colliders seen through the `Camera` on its object: they are
/// entered, left, pressed and clicked as graphics are, behind whatever the user interface shows.
class PhysicsRaycaster final : public Component, public IPointerRaycaster {
public:
    static void Describe(TypeBuilder<PhysicsRaycaster>& type);

    std::optional<PointerHit> CastAt(Vector2 screen) const override;

    /// The layers whose objects it sees.
    uint32_t EventMask = Physics::DefaultRaycastLayers;
    float MaxDistance = 1000;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// The same for the 2D colliders of panels, which lie in the screen's plane: the topmost one under the point.
class PhysicsRaycaster2D final : public Component, public IPointerRaycaster {
public:
    static void Describe(TypeBuilder<PhysicsRaycaster2D>& type);

    std::optional<PointerHit> CastAt(Vector2 screen) const override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Praxim
