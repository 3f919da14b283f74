/*
 * Intersects segments by turning each into a line equation, rejecting pairs where one segment lies
 * wholly on one side of the other's line, and solving the rest by determinants. Rectangle edges go
 * through the same test one by one.
 */
#include "framework/foundation/geometry/Line.h"

#include <cmath>

namespace Praxim {
namespace {

constexpr float Tolerance = 1e-6f;

/// The line through a segment, as ax + by + c = 0.
struct Equation {
    explicit Equation(const Line& line)
        : a(line.Y2 - line.Y1), b(line.X1 - line.X2), c(line.X2 * line.Y1 - line.X1 * line.Y2) {}

    // The equation's sign tells the side of the line. An end within the tolerance counts as
    // touching, which is why a corner is found on both edges.
    bool Misses(const Line& segment) const {
        const float first = a * segment.X1 + b * segment.Y1 + c;
        const float second = a * segment.X2 + b * segment.Y2 + c;
        return std::abs(first) > Tolerance && std::abs(second) > Tolerance && (first < 0) == (second < 0);
    }

    float a, b, c;
};

}  // namespace

std::optional<Vector2> Line::Intersection(const Line& other) const {
    const Equation one(*this), two(other);
    const float denominator = one.a * two.b - two.a * one.b;
    // Segments on the same line pass both side tests, and it is the zero denominator that turns
    // them away.
    if (one.Misses(other) || two.Misses(*this) || std::abs(denominator) < Tolerance) return std::nullopt;

    const float offset = std::abs(denominator / 2);
    // The half is added with the numerator's sign, so the quotient moves away from zero whatever
    // the denominator's sign. For 7 / 2 it gives (7 + 1) / 2 = 4 instead of 3.5, and for -7 / 2 it
    // gives -4.
    const auto divide = [&](float numerator) { return (numerator + (numerator < 0 ? -offset : offset)) / denominator; };
    return Vector2(divide(one.b * two.c - two.b * one.c), divide(two.a * one.c - one.a * two.c));
}

std::vector<Vector2> Line::GetIntersections(const Rect& rect) const {
    const Vector2 min = rect.Min(), max = rect.Max();
    std::vector<Vector2> points;
    AddIfIntersect(*this, min.x, min.y, max.x, min.y, points);
    AddIfIntersect(*this, max.x, min.y, max.x, max.y, points);
    AddIfIntersect(*this, max.x, max.y, min.x, max.y, points);
    AddIfIntersect(*this, min.x, max.y, min.x, min.y, points);
    return points;
}

void Line::AddIfIntersect(const Line& line, float x1, float y1, float x2, float y2, std::vector<Vector2>& result) {
    if (const auto point = line.Intersection(Line(x1, y1, x2, y2))) result.push_back(*point);
}

}  // namespace Praxim
