#include "engine/core/Math.h"

#include <limits>

namespace Praxim {

bool Approximately(float a, float b) {
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

int RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

float Repeat(float value, float length) {
    return std::min(std::max(value - std::floor(value / length) * length, 0.0f), length);
}

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, Vector3(0, 1, 0)) * glm::angleAxis(angles.x, Vector3(1, 0, 0)) *
           glm::angleAxis(angles.z, Vector3(0, 0, 1));
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double cosX = std::hypot(m[0][1], m[1][1]);
    const double x = std::atan2(-m[2][1], cosX);

    // Looking straight up or down, y and z turn about one axis: y takes it all.
    const bool locked = cosX < 1e-5;
    const double y = locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
    const double z = locked ? 0 : std::atan2(m[0][1], m[1][1]);

    const auto wrap = [](double radians) {
        const auto degrees = static_cast<float>(glm::degrees(radians));
        return std::abs(degrees) < 1e-4f ? 0 : Repeat(degrees, 360);
    };
    return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace Praxim
