/*
 * Plain functions without shared state for rectangles, rotation, circles and ranges, and a test of
 * a point against a box collider.
 */
#include "framework/foundation/geometry/MathEx.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/physics3d/Colliders.h"

namespace Praxim::MathEx {

std::optional<Rect> RectIntersection(const Rect& a, const Rect& b) {
    return a.Overlaps(b) ? std::optional(a.Intersection(b)) : std::nullopt;
}

Vector2 RotatePoint(Vector2 point, Vector2 pivot, float angleDegrees) {
    const float sine = std::sin(glm::radians(angleDegrees)), cosine = std::cos(glm::radians(angleDegrees));
    const Vector2 arm = point - pivot;
    return pivot + Vector2(arm.x * cosine - arm.y * sine, arm.y * cosine + arm.x * sine);
}

bool IsPointInBox(Vector3 point, const BoxCollider& box) {
    const Vector3 local = box.GetTransform().InverseTransformPoint(point) - box.Center();
    const Vector3 half = box.Size() * 0.5f;
    // Compares the distance from the box's centre with the half size on each axis, so a point
    // exactly on a face is outside.
    return glm::all(glm::lessThan(glm::abs(local), half));
}

// Puts point1 + t * direction into the circle's equation and solves the quadratic for t. As t is
// not limited, hits beyond the two points count, and the one further along the direction comes
// first. For radius 5 round the origin and points (-10, 3) and (10, 3), t is 0.7 and 0.3, giving
// (4, 3) and (-4, 3).
std::vector<Vector2> FindLineCircleIntersections(Vector2 circleCenter, float radius, Vector2 point1, Vector2 point2) {
    const Vector2 direction = point2 - point1, fromCenter = point1 - circleCenter;
    const float a = glm::dot(direction, direction);
    const float b = 2 * glm::dot(direction, fromCenter);
    const float c = glm::dot(fromCenter, fromCenter) - radius * radius;
    const float discriminant = b * b - 4 * a * c;
    // Two points that nearly coincide give no direction, and a would be a divisor near zero.
    if (a <= 1e-7 || discriminant < 0) return {};

    const auto at = [&](float root) { return point1 + direction * ((root - b) / (2 * a)); };
    if (discriminant == 0) return {at(0)};
    return {at(std::sqrt(discriminant)), at(-std::sqrt(discriminant))};
}

// The centres lie on the perpendicular through the middle of the chord, at a height found by
// Pythagoras. For (0, 0), (6, 0) and radius 5 the height is sqrt(25 - 9) = 4, so they are (3, 4)
// and (3, -4). Points further apart than the diameter make the root NaN.
std::array<Vector2, 2> CircleCenter(Vector2 p1, Vector2 p2, float radius) {
    const float distance = glm::distance(p1, p2);
    const float height = std::sqrt(radius * radius - distance * distance / 4);
    const Vector2 middle = (p1 + p2) / 2.0f;
    const Vector2 offset = Vector2(p1.y - p2.y, p2.x - p1.x) * (height / distance);
    return {middle + offset, middle - offset};
}

float MapValueToRange(float value, float originalRangeMin, float originalRangeMax, float targetRangeMin,
                      float targetRangeMax, bool logErrors) {
    const float mapped =
        (value - originalRangeMin) * (targetRangeMax - targetRangeMin) / (originalRangeMax - originalRangeMin) +
        targetRangeMin;
    if (logErrors && std::isnan(mapped)) {
        Logger::Error("ValueRangeTranslate error. Range 1 min cannot be the same than Range 1 max");
    }
    return mapped;
}

}  // namespace Praxim::MathEx
