/*
 * Converts between positions and fractions of a rectangle without clamping. For a rectangle from x
 * = 10 with width 20, x = 40 becomes 30 / 20 = 1.5, and 1.5 leads back to 40.
 */
#include "framework/foundation/geometry/RectExtensions.h"

#include <cmath>

namespace Praxim::RectExtensions {

float InverseLerpUnclamped(float a, float b, float value) {
    const double span = double{b} - a;
    // A rectangle without width or height would divide by zero here; its fraction is 0 instead,
    // and converting back then yields the lower left edge.
    return std::abs(span) > 1e-6 ? static_cast<float>((double{value} - a) / span) : 0;
}

Vector2 NormalizedToPositionUnclamped(const Rect& rect, Vector2 normalized) {
    return rect.Min() + rect.Size() * normalized;
}

Vector2 PositionToNormalizedUnclamped(const Rect& rect, Vector2 point) {
    return VectorToNormalizedVector(rect, point - rect.Min());
}

Vector2 VectorToNormalizedVector(const Rect& rect, Vector2 size) {
    return {InverseLerpUnclamped(0, rect.width, size.x), InverseLerpUnclamped(0, rect.height, size.y)};
}

std::array<Vector3, 4> ToPoints(const Rect& rect) {
    const Vector2 min = rect.Min(), max = rect.Max();
    return {Vector3(min, 0), Vector3(min.x, max.y, 0), Vector3(max, 0), Vector3(max.x, min.y, 0)};
}

}  // namespace Praxim::RectExtensions
