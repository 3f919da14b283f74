#include "engine/ui/graphics/Camera.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/graphics/CanvasSystem.h"

namespace Praxim {
namespace {

Vector3 ViewportToScreen() {
    return {CanvasSystem::Current().ScreenSize(), 1};
}

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Base<Component>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearPlane", &Camera::nearPlane);
}

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : Scenes::FindComponents<Camera>()) {
        if (camera->Enabled() && camera->Object().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

float Camera::Aspect() const {
    return ViewportToScreen().x / ViewportToScreen().y;
}

Vector2 Camera::ViewSizeAt(float distance) const {
    const float height = 2 * (orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2));
    return {height * Aspect(), height};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 seen = glm::inverse(GetTransform().Rotation()) * (world - GetTransform().Position());
    const Vector2 size = ViewSizeAt(seen.z);
    return {size.y == 0 ? Vector2() : Vector2(seen) / size + 0.5f, seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 seen((Vector2(viewport) - 0.5f) * ViewSizeAt(viewport.z), viewport.z);
    return GetTransform().Position() + GetTransform().Rotation() * seen;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToViewportPoint(world) * ViewportToScreen();
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(screen / ViewportToScreen());
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 origin = ScreenToWorldPoint({screen, nearPlane});
    return {origin, glm::normalize(ScreenToWorldPoint({screen, nearPlane + 1}) - origin)};
}

}  // namespace Praxim
