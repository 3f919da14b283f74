/*
 * Adds each light to the current `WorldSystem` while it is enabled, and asks that same system for
 * the sun.
 */
#include "engine/world/Light.h"

#include "engine/scene/Transform.h"
#include "engine/world/WorldSystem.h"

namespace Praxim {

void Light::Describe(TypeBuilder<Light>& type) {
    type.Base<Component>()
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("skyColor", &Light::skyColor)
        .Field("groundColor", &Light::groundColor);
}

Ref<Light> Light::Sun() {
    return WorldSystem::Current().Sun();
}

Vector3 Light::Direction() const {
    // Turns the local z axis by the object's rotation: an unrotated object shines along (0, 0, 1).
    return glm::normalize(GetTransform().Rotation() * Vector3(0, 0, 1));
}

void Light::OnEnabled() {
    WorldSystem::Current().Add(*this);
}

void Light::OnDisabled() {
    WorldSystem::Current().Remove(*this);
}

}  // namespace Praxim
