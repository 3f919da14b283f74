#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

/// Geometry in the plane.
namespace Praxim {
class BoxCollider;
}

namespace Praxim::MathEx {

/// Nothing for rectangles that only touch.
std::optional<Rect> RectIntersection(const Rect& a, const Rect& b);

/// Counter-clockwise for a positive angle.
Vector2 RotatePoint(Vector2 point, Vector2 pivot, float angleDegrees);

/// Whether a world point lies strictly inside a box collider, in the collider's own space.
bool IsPointInBox(Vector3 point, const BoxCollider& box);

/// The none, one or two points where the endless line through two points meets a circle.
std::vector<Vector2> FindLineCircleIntersections(Vector2 circleCenter, float radius, Vector2 point1, Vector2 point2);

/// The centres of the two circles of that radius through both points; not numbers when there are none.
std::array<Vector2, 2> CircleCenter(Vector2 p1, Vector2 p2, float radius);

/// Not clamped.
float MapValueToRange(float value, float originalRangeMin, float originalRangeMax, float targetRangeMin,
                      float targetRangeMax, bool logErrors = false);

/// Swaps the rows and columns of a rectangular matrix.
template <class T>
std::vector<std::vector<T>> Transpose(const std::vector<std::vector<T>>& matrix) {
    std::vector<std::vector<T>> columns(matrix.empty() ? 0 : matrix.front().size());
    for (const auto& row : matrix) {
        for (size_t i = 0; i < columns.size(); ++i) columns[i].push_back(row.at(i));
    }
    return columns;
}

}  // namespace Praxim::MathEx
