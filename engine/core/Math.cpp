/*
 * Float helpers for comparing, rounding, wrapping and smoothing, and conversion between Euler
 * angles and quaternions. The angle functions build on Repeat, and ToEuler undoes the y, x, z
 * product that FromEuler makes, so those two must change together.
 */
#include "engine/core/Math.h"

#include <limits>

namespace Praxim {

bool Approximately(float a, float b) {
    // The tolerance grows with the numbers, about 0.001 at 1000. The smallest normal float keeps
    // it above 0, so that 0 equals 0.
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

int RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    using Limits = std::numeric_limits<int>;
    // Clamped before the cast, which is undefined for a value that an int cannot hold.
    return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

float Repeat(float value, float length) {
    // Rounding down wraps negative values upwards: -30 in 360 becomes 330. The clamp takes off
    // rounding errors, and a tiny negative value can come out as the length itself.
    return std::min(std::max(value - std::floor(value / length) * length, 0.0f), length);
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // A smoothing time of 0 would divide by it, so it is kept above a small one.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Close to e to the power of -x: for x = 1 it is 1 / 2.715, or 0.368.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step has reached or passed the target from either side; it then stops there
    // with no speed.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // From 350 to 10 this aims at 370. The result is not wrapped back.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime);
}

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, Vector3(0, 1, 0)) * glm::angleAxis(angles.x, Vector3(1, 0, 0)) *
           glm::angleAxis(angles.z, Vector3(0, 0, 1));
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // The matrix is indexed by column, then row. These two entries are cos x times sin z and cos x
    // times cos z, so their length is the cosine of x without its sign, and x lies within 90
    // degrees of 0 before it is wrapped.
    const double cosX = std::hypot(m[0][1], m[1][1]);
    const double x = std::atan2(-m[2][1], cosX);

    // Looking straight up or down, y and z turn about one axis: y takes it all.
    const bool locked = cosX < 1e-5;
    const double y = locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
    const double z = locked ? 0 : std::atan2(m[0][1], m[1][1]);

    const auto wrap = [](double radians) {
        const auto degrees = static_cast<float>(glm::degrees(radians));
        // Without the cut to 0, a rounding error just below 0 would come out as almost 360.
        return std::abs(degrees) < 1e-4f ? 0 : Repeat(degrees, 360);
    };
    return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace Praxim
