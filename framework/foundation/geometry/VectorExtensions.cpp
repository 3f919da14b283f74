/*
 * Vector and rotation helpers: clamping, signed angles, random offsets, a pitch limit and changes
 * between local and world rotation.
 */
#include "framework/foundation/geometry/VectorExtensions.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "framework/foundation/collections/RandomHelper.h"

namespace Praxim {

Vector2 VectorExtensions::Clamp(Vector2 point, const Rect& rect) {
    return glm::clamp(point, rect.Min(), rect.Max());
}

float VectorExtensions::AngleSigned(Vector3 from, Vector3 to, Vector3 up) {
    // The lengths of from and to scale both arguments of atan2 alike and cancel out, so neither
    // needs normalising.
    return glm::degrees(std::atan2(glm::dot(up, glm::cross(from, to)), glm::dot(from, to)));
}

Vector3 VectorUtil::RandomVector(Vector3 variance) {
    const auto draw = [](float limit) { return RandomHelper::Shared().Range(-limit, limit); };
    // Braces evaluate from left to right, so the draws are made in the order x, y, z.
    return {draw(variance.x), draw(variance.y), draw(variance.z)};
}

Vector2 VectorUtil::RandomVector(Vector2 variance) {
    return RandomVector(Vector3(variance, 0));
}

Quaternion QuaternionExtensions::ClampPitch(Quaternion rotation, float pitchLimit) {
    const Vector3 angles = ToEuler(rotation);
    // Brings angles above 180 to their negative form, so that 350 counts as -10. With a limit of
    // 30, 300 becomes -60 and is held at -30.
    const float pitch = angles.x > 180 ? angles.x - 360 : angles.x;
    // Returned as it came, which spares it the trip through Euler angles.
    if (std::abs(pitch) <= pitchLimit) return rotation;
    return FromEuler({std::copysign(pitchLimit, pitch), angles.y, angles.z});
}

Quaternion QuaternionExtensions::LocalToWorldRotation(Quaternion localRotation, const Transform* parent) {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

Quaternion QuaternionExtensions::WorldToLocalRotation(Quaternion worldRotation, const Transform* parent) {
    // Undoes the parent's rotation from the left, the side on which the function above applies it.
    return parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation;
}

}  // namespace Praxim
