#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace Praxim {

/// A segment in the plane, in pixels. Its intersections lie half a unit further from zero than the exact ones, so
/// that cutting off the fraction rounds them.
struct Line {
    Line(float x1, float y1, float x2, float y2) : X1(x1), Y1(y1), X2(x2), Y2(y2) {}
    Line(Vector2 from, Vector2 to) : Line(from.x, from.y, to.x, to.y) {}

    /// Nothing for segments that miss each other or are parallel.
    std::optional<Vector2> Intersection(const Line& other) const;

    /// With the bottom, right, top and left edge, in that order. A corner counts for both of its edges.
    std::vector<Vector2> GetIntersections(const Rect& rect) const;

    /// Appends the line's intersection with the segment from (x1, y1) to (x2, y2), when there is one.
    static void AddIfIntersect(const Line& line, float x1, float y1, float x2, float y2, std::vector<Vector2>& result);

    float X1, Y1, X2, Y2;
};

}  // namespace Praxim
