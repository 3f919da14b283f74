#pragma once

#include <cmath>

#include "engine/core/Math.h"

/// The small sums of turning the player and its cameras.
namespace Praxim::Looking {

/// Turns the forward axis (+Z) along the direction, with the world's up; no turn for no direction.
inline Quaternion LookRotation(Vector3 direction) {
    if (glm::length(direction) < 1e-6f) return {1, 0, 0, 0};
    return glm::quatLookAtLH(glm::normalize(direction), Vector3(0, 1, 0));
}

/// The angle between two rotations, in degrees.
inline float AngleBetween(Quaternion a, Quaternion b) {
    return glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)));
}

/// A smoothing step that went wrong is not applied.
inline bool AnyNaN(Vector3 value) {
    return std::isnan(value.x) || std::isnan(value.y) || std::isnan(value.z);
}

}  // namespace Praxim::Looking
