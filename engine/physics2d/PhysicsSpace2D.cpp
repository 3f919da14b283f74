/*
 * Runs a `Simulation2D` from the late update, building it on the first one so that the settings in
 * `Gravity` are already in place.
 */
#include "engine/physics2d/PhysicsSpace2D.h"

#include "engine/physics2d/Simulation2D.h"
#include "engine/scene/Time.h"

namespace Praxim {

void PhysicsSpace2D::Describe(TypeBuilder<PhysicsSpace2D>& type) {
    type.Base<Component>().Field("gravity", &PhysicsSpace2D::Gravity).Field("walls", &PhysicsSpace2D::Walls);
}

Ref<PhysicsSpace2D> PhysicsSpace2D::Around(const SceneObject& object) {
    // The search starts at the parent, so a space on the object itself does not count.
    return object.Parent() ? object.Parent()->GetComponentInParent<PhysicsSpace2D>(Inactive::Include) : nullptr;
}

PhysicsSpace2D::PhysicsSpace2D() = default;
PhysicsSpace2D::~PhysicsSpace2D() = default;

void PhysicsSpace2D::OnLateUpdate() {
    if (!simulation) simulation = std::make_unique<Simulation2D>(*this);
    if (Time::DeltaTime() > 0) simulation->Step(Time::DeltaTime());
}

}  // namespace Praxim
