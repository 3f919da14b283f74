#include "engine/animation/InverseKinematics.h"

#include "engine/scene/Transform.h"

namespace Praxim {
namespace {

constexpr float Tiny = 1e-6f;

float AngleBetween(Vector3 a, Vector3 b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

}  // namespace

Quaternion TurnTowards(Vector3 from, Vector3 to, float share, float limitDegrees) {
    if (glm::length(from) < Tiny || glm::length(to) < Tiny || share <= 0) return {1, 0, 0, 0};
    Vector3 axis = glm::cross(from, to);
    const float angle = std::min(AngleBetween(from, to), glm::radians(limitDegrees));
    if (glm::length(axis) < Tiny) {
        if (glm::dot(from, to) > 0) return {1, 0, 0, 0};
        // Straight behind: any axis across the direction serves.
        axis = glm::cross(from, std::abs(from.y) < 0.9f * glm::length(from) ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
    }
    return glm::angleAxis(angle * std::min(share, 1.0f), glm::normalize(axis));
}

void BendToReach(Transform& upper, Transform& lower, Transform& end, Vector3 target, Vector3 bendHint) {
    const Vector3 a = upper.Position(), b = lower.Position(), c = end.Position();
    const float first = glm::length(b - a), second = glm::length(c - b);
    if (first < Tiny || second < Tiny) return;
    const float reach = std::clamp(glm::length(target - a), std::abs(first - second) + 1e-4f, first + second - 1e-4f);

    // The elbow first, so that the chain spans the distance; the law of cosines gives its angle.
    const float wanted =
        std::acos(std::clamp((first * first + second * second - reach * reach) / (2 * first * second), -1.0f, 1.0f));
    Vector3 axis = glm::cross(a - b, c - b);
    if (glm::length(axis) < Tiny) axis = glm::cross(c - a, bendHint);
    if (glm::length(axis) < Tiny) axis = glm::cross(c - a, Vector3(0, 1, 0));
    if (glm::length(axis) >= Tiny) {
        const float bend = wanted - AngleBetween(a - b, c - b);
        lower.SetRotation(glm::angleAxis(bend, glm::normalize(axis)) * lower.Rotation());
    }
    // Then the whole chain swings round the shoulder towards the target.
    upper.SetRotation(TurnTowards(end.Position() - a, target - a, 1) * upper.Rotation());
}

}  // namespace Praxim
