#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Praxim {

// Vectors start as zero, rotations and matrices as the identity.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

constexpr float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where a value lies between two others, from 0 to 1.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Whether two numbers differ by no more than rounding explains.
bool Approximately(float a, float b);

/// Halves go to the even neighbour. What does not fit is clamped, and not-a-number is 0.
int RoundToInt(double value);

/// Wraps a value into 0 to `length`.
float Repeat(float value, float length);

/// The shortest turn from one angle to another, in degrees from -180 to 180.
float DeltaAngle(float from, float to);

/// Moves a value towards a target like a critically damped spring that takes about `smoothTime` to get there, keeping
/// its speed in `velocity` from one call to the next. It never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
/// The same for an angle in degrees, which turns the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// The rotation by the given degrees about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);

/// A rotation's angles, each from 0 to 360.
Vector3 ToEuler(Quaternion rotation);

/// An upright rectangle; y is up, so (x, y) is its lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() / 2.0f; }

    /// Also true of a rectangle with a negative or undefined size.
    bool IsEmpty() const { return !(width > 0 && height > 0); }
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    Rect Intersection(const Rect& other) const {
        return FromCorners(glm::max(Min(), other.Min()), glm::min(Max(), other.Max()));
    }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }

    bool operator==(const Rect&) const = default;
};

/// Distances from the four edges. Markup gives one to four numbers, in the order of a style sheet.
struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }

    bool operator==(const Insets&) const = default;
};

}  // namespace Praxim
