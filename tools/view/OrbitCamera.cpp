/*
 * Keeps a camera on a sphere about a centre point, held as yaw, pitch and distance. LookAt derives
 * these from the camera's present position; each late update then changes them from pointer and
 * wheel. Both end in Place, which rewrites the transform, so a position set elsewhere lasts only
 * until the next update.
 */
#include "tools/view/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Input.h"
#include "engine/scene/Transform.h"

namespace Praxim {
namespace {

/// Degrees of turn for each pixel dragged, and the share of the distance for each step of the wheel.
constexpr float TurnPerPixel = 0.3f, ZoomPerStep = 0.1f;

}  // namespace

void OrbitCamera::Describe(TypeBuilder<OrbitCamera>& type) {
    type.Base<Component>();
}

void OrbitCamera::LookAt(Vector3 point) {
    center = point;
    const Vector3 offset = GetTransform().Position() - point;
    // The floor also keeps the division for the pitch from dividing by zero when the camera stands
    // on the point.
    distance = std::max(glm::length(offset), 0.5f);
    yaw = glm::degrees(std::atan2(-offset.x, -offset.z));
    pitch = glm::degrees(std::asin(std::clamp(offset.y / distance, -1.0f, 1.0f)));
    Place();
}

void OrbitCamera::OnLateUpdate() {
    const Input& input = Input::Current();
    const Vector2 pointer = input.PointerPosition();
    // The frame of the press is left out, so movement from before it doesn't turn the camera.
    if (input.IsHeld(MouseButton::Left) && !input.WentDown(MouseButton::Left)) {
        const Vector2 moved = pointer - lastPointer;
        yaw += moved.x * TurnPerPixel;
        pitch = std::clamp(pitch - moved.y * TurnPerPixel, -10.0f, 85.0f);
    }
    lastPointer = pointer;
    if (const float steps = input.Wheel().y; steps != 0) {
        // Steps multiply: from 6, one step gives 5.4 and one back restores 6, within the limits.
        distance = std::clamp(distance * std::pow(1 - ZoomPerStep, steps), 0.5f, 200.0f);
    }
    Place();
}

void OrbitCamera::Place() {
    const Quaternion turn = FromEuler({pitch, yaw, 0});
    Transform& transform = GetTransform();
    transform.SetRotation(turn);
    transform.SetPosition(center - turn * Vector3(0, 0, distance));
}

}  // namespace Praxim
