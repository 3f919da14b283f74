/*
 * Adds a small local rotation on each update, scaled by the time the frame took.
 */
#include "framework/scene/objects/Rotator.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Praxim {

void Rotator::Describe(TypeBuilder<Rotator>& type) {
    type.Base<Component>().Field("rotation", &Rotator::Rotation);
}

void Rotator::OnUpdate() {
    Transform& transform = GetTransform();
    // Whole turns become degrees: a rate of 0.5 over 0.1 seconds gives 18.
    transform.SetLocalRotation(transform.LocalRotation() * FromEuler(Rotation * Time::DeltaTime() * 360.0f));
}

}  // namespace Praxim
