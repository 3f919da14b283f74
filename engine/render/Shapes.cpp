/*
 * Turns rectangles, borders, shadows and lines into triangles whose soft edges are strips of
 * vertices fading to zero opacity. Each rectangle shape is a table of distances and opacities:
 * `Outlines` traces the rounded outline once per entry and `JoinRows` fills the space between
 * neighbours. A line is built likewise from rungs of four vertices. Both count on their rows being
 * adjacent in the mesh, so nothing else may be added in between. `Feather` and `Cut` rework
 * triangles that the mesh already holds.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Exceptions.h"

namespace Praxim {

Vertex Brush::At(Vector2 position, float opacity) const {
    // An empty area would divide by zero, so it maps every position to `Uv.Min()`. Positions
    // outside are not clamped: 5 to the left of an area 20 wide, the share is -0.25.
    const Vector2 share = Area.IsEmpty() ? Vector2() : (position - Area.Min()) / Area.Size();
    return {position, Color * Praxim::Color::White().WithAlpha(opacity), Uv.Min() + share * Uv.Size()};
}

namespace Shapes {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

Vector2 Direction(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

Vector2 LeftOf(Vector2 direction) {
    return {-direction.y, direction.x};
}

bool Coincide(Vector2 a, Vector2 b) {
    // Negated so that a NaN distance counts as coinciding, and `AddLine` never normalizes a step
    // to such a point.
    return !(glm::distance(a, b) > 1e-3f);
}

/// How many straight pieces keep a quarter circle within a tenth of a pixel of the true one.
int PiecesPerQuarter(float radius, float pixel) {
    // The gap between chord and arc shrinks with the square of the count, hence the root: radius 8
    // at pixel 1 gives 0.5 + 4.95, so 5 pieces.
    return std::clamp(RoundToInt(0.5f + 1.75f * std::sqrt(radius / (pixel > 0 ? pixel : 1))), 1, 48);
}

/// How far, and which way, a corner moves when both of its sides move one unit to their left.
Vector2 Miter(Vector2 before, Vector2 corner, Vector2 after) {
    // Neither neighbour may coincide with the corner, or `normalize` divides by zero. Straight on,
    // the sum has length 2 and the result length 1; at a right angle the result is 1.41 long, the
    // diagonal of a unit square.
    const Vector2 sum = LeftOf(glm::normalize(corner - before)) + LeftOf(glm::normalize(after - corner));
    // Limited, so that a sharp turn does not grow a spike.
    return sum * 2.0f / std::max(glm::dot(sum, sum), 1.0f);
}

/// Fills the space between two rows of vertices that follow each other in the mesh.
void JoinRows(Mesh& mesh, int first, int second, int count, bool closed) {
    for (int i = 0; i < (closed ? count : count - 1); ++i) {
        const int next = (i + 1) % count;
        mesh.AddQuad(first + i, first + next, second + next, second + i);
    }
}

/// Parallel outlines of one rounded rectangle.
class Outlines {
public:
    struct Ring {
        /// Outwards from the rectangle's edge.
        float distance;
        float opacity;
    };

    /// `tolerance` is the pixel size that the corners must look round at.
    Outlines(const Rect& rect, CornerRadii given, float tolerance)
        : rect(rect), radii{given.topLeft, given.topRight, given.bottomRight, given.bottomLeft} {
        for (int corner = 0; corner < 4; ++corner) {
            radii[corner] = radii[corner] > 0 ? std::min(radii[corner], HalfSide()) : 0;
            // Fixed here for every ring, because `JoinRows` pairs vertices by their place in the
            // row. n pieces need n + 1 vertices; a sharp corner needs one.
            points[corner] = radii[corner] > 0 ? PiecesPerQuarter(radii[corner], tolerance) + 1 : 1;
        }
    }

    /// The rings go from the innermost outwards.
    void Add(Mesh& mesh, std::span<const Ring> rings, const Brush& brush, bool filled) const {
        if (rect.IsEmpty()) return;
        int previous = 0;
        for (const Ring& ring : rings) {
            const int first = mesh.VertexCount();
            AddRing(mesh, ring, brush);
            // Compared by address, so the loop must go by reference. As all rings have equally
            // many vertices, `first - previous` is the count of either.
            if (&ring != &rings.front()) {
                JoinRows(mesh, previous, first, first - previous, true);
            } else if (filled) {
                Fill(mesh, first, mesh.VertexCount() - first);
            }
            previous = first;
        }
    }

private:
    float HalfSide() const { return std::min(rect.width, rect.height) / 2; }

    void AddRing(Mesh& mesh, Ring ring, const Brush& brush) const {
        constexpr std::array<Vector2, 4> Signs{{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};
        // Further in than half the shorter side, the ring would turn inside out.
        const float distance = std::max(ring.distance, -HalfSide());
        const Color32 color = brush.At({}, ring.opacity).Color;
        for (int corner = 0; corner < 4; ++corner) {
            // Radius and distance grow together, so the corner's center stays put: half a side of
            // 50 with radius 10 puts it at 40, and at distance 0.5 it is 50 + 0.5 - 10.5, again
            // 40.
            const float radius = radii[corner] > 0 ? std::max(radii[corner] + distance, 0.0f) : 0;
            const Vector2 center = rect.Center() + Signs[corner] * (rect.Size() / 2.0f + distance - radius);
            for (int i = 0; i < points[corner]; ++i) {
                // Corner 0 turns from pi to pi / 2 and the next goes on from there, so the ring
                // runs clockwise. The `max` avoids 0 / 0 for a single point.
                const float quarters = corner + static_cast<float>(i) / std::max(points[corner] - 1, 1);
                const Vector2 position = center + Direction(Pi - quarters * Pi / 2) * radius;
                mesh.AddVertex({position, color, brush.At(position).Uv});
            }
        }
    }

    /// Cuts off ever larger ears. A fan's long slivers would each cross the whole shape, which is slow in software.
    static void Fill(Mesh& mesh, int first, int count) {
        // Eight vertices give 0-1-2, 2-3-4, 4-5-6 and 6-7-0, then 0-2-4 and 4-6-0. At step 4
        // `last` equals `i`, a flat triangle, which is skipped. The ring must be convex.
        for (int step = 1; step < count; step *= 2) {
            for (int i = 0; i + step < count; i += 2 * step) {
                const int last = i + 2 * step < count ? i + 2 * step : 0;
                if (last != i) mesh.AddTriangle(first + i, first + i + step, first + last);
            }
        }
    }

    Rect rect;
    std::array<float, 4> radii;
    std::array<int, 4> points{};
};

Vertex Between(const Vertex& a, const Vertex& b, float t) {
    return {Lerp(a.Position, b.Position, t), Lerp(a.Color.ToColor(), b.Color.ToColor(), t), Lerp(a.Uv, b.Uv, t)};
}

/// The part of a convex polygon on one side of a line.
std::vector<Vertex> Kept(std::span<const Vertex> polygon, Vector2 point, Vector2 normal) {
    std::vector<Vertex> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
        const float fromSide = glm::dot(from.Position - point, normal), toSide = glm::dot(to.Position - point, normal);
        if (fromSide >= 0) kept.push_back(from);
        // Distances of 3 and -1 put the crossing at 3 / 4 of the side. One end is at least 0 and
        // the other below it, so the divisor is not zero.
        if ((fromSide >= 0) != (toSide >= 0)) kept.push_back(Between(from, to, fromSide / (fromSide - toSide)));
    }
    return kept;
}

void AddConvex(Mesh& mesh, std::span<const Vertex> polygon) {
    const int first = mesh.VertexCount();
    for (const Vertex& vertex : polygon) mesh.AddVertex(vertex);
    for (int i = first + 2; i < mesh.VertexCount(); ++i) mesh.AddTriangle(first, i - 1, i);
}

}  // namespace

void AddRoundedRect(Mesh& mesh, const Rect& rect, CornerRadii radii, const Brush& brush) {
    // The fade straddles the true edge, where the opacity is one half.
    const std::array<Outlines::Ring, 2> rings{{{-brush.Pixel / 2, 1}, {brush.Pixel / 2, 0}}};
    Outlines(rect, radii, brush.Pixel).Add(mesh, rings, brush, true);
}

void AddCircle(Mesh& mesh, Vector2 center, float radius, const Brush& brush) {
    AddRoundedRect(mesh, Rect::FromCorners(center - radius, center + radius), radius, brush);
}

void AddBorder(Mesh& mesh, const Rect& rect, CornerRadii radii, float width, const Brush& brush) {
    if (!(width > 0)) return;
    // A band thinner than a pixel is drawn a pixel wide and fainter.
    const float drawn = std::max(width, brush.Pixel), half = brush.Pixel / 2, opacity = width / drawn;
    // Width 3 at pixel 1 puts the rings at -3.5, -2.5, -0.5 and 0.5. Width 0.25 is drawn as 1 at
    // opacity 0.25, and the two middle rings meet at -0.5.
    const std::array<Outlines::Ring, 4> rings{
        {{-drawn - half, 0}, {-drawn + half, opacity}, {-half, opacity}, {half, 0}}};
    Outlines(rect, radii, brush.Pixel).Add(mesh, rings, brush, false);
}

void AddShadow(Mesh& mesh, const Rect& rect, CornerRadii radii, float blur, const Brush& brush, bool hollow) {
    blur = std::max(brush.Pixel / 2, blur);
    // A smaller radius would reach zero before the innermost ring, which lies `blur` inside the
    // edge.
    for (float* radius : {&radii.topLeft, &radii.topRight, &radii.bottomRight, &radii.bottomLeft}) {
        *radius = std::max(*radius, blur);
    }
    // Samples of a Gaussian edge.
    const std::array<Outlines::Ring, 5> rings{
        {{-blur, 1}, {-0.45f * blur, 0.86f}, {0.3f * blur, 0.25f}, {0.62f * blur, 0.075f}, {blur, 0}}};
    // Blur hides coarse corners: at blur 8 and radius 8 the tolerance is 4, which gives 3 pieces
    // per corner instead of 5.
    Outlines(rect, radii, std::max(brush.Pixel, blur / 2)).Add(mesh, rings, brush, !hollow);
}

void AddLine(Mesh& mesh, std::span<const Vector2> points, float width, const Brush& brush) {
    std::vector<Vector2> path(points.begin(), points.end());
    // Repeated points would leave a zero vector to normalize further down.
    path.erase(std::unique(path.begin(), path.end(), Coincide), path.end());
    if (path.size() < 2 || !(width > 0)) return;

    const float drawn = std::max(width, brush.Pixel);
    // Width 3 at pixel 1 gives a core of 1 and an edge of 2; width 0.5 gives 0 and 1, at half
    // opacity.
    const float core = (drawn - brush.Pixel) / 2, edge = (drawn + brush.Pixel) / 2;
    // Each rung crosses the line from its left edge to its right one, and is joined to the rung before.
    const int start = mesh.VertexCount();
    const auto addRung = [&](Vector2 center, Vector2 left, Vector2 right) {
        const int first = mesh.AddVertex(brush.At(center + left * edge, 0));
        mesh.AddVertex(brush.At(center + left * core, width / drawn));
        mesh.AddVertex(brush.At(center + right * core, width / drawn));
        mesh.AddVertex(brush.At(center + right * edge, 0));
        if (first > start) JoinRows(mesh, first - 4, first, 4, false);
    };
    const int pieces = PiecesPerQuarter(edge, brush.Pixel);
    const auto addEnd = [&](Vector2 center, Vector2 forward, float fromAngle) {
        for (int i = 0; i <= pieces; ++i) {
            // Starting from pi, both sides leave together from behind the point and open until
            // they lie across the line; from pi / 2 they start across it and close in front.
            const Vector2 turn = Direction(fromAngle - Pi / 2 * i / pieces);
            addRung(center, forward * turn.x + LeftOf(forward) * turn.y, forward * turn.x - LeftOf(forward) * turn.y);
        }
    };

    addEnd(path[0], glm::normalize(path[1] - path[0]), Pi);
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        const Vector2 miter = Miter(path[i - 1], path[i], path[i + 1]);
        addRung(path[i], miter, -miter);
    }
    addEnd(path.back(), glm::normalize(path.back() - path[path.size() - 2]), Pi / 2);
}

void Feather(Mesh& mesh, std::span<const int> outline, float pixel) {
    // Every index is checked before anything moves, so a throw leaves the mesh as it was. The copy
    // also gives `Miter` the old positions of neighbours already moved.
    std::vector<Vector2> loop;
    for (int index : outline) {
        if (index < 0 || index >= mesh.VertexCount()) throw ArgumentOutOfRangeException("outline");
        loop.push_back(mesh.Vertices()[index].Position);
    }
    const int count = static_cast<int>(loop.size());
    // A corner without a radius is several vertices in one place.
    const auto neighbour = [&](int at, int step) {
        for (int i = 1; i < count; ++i) {
            const Vector2 other = loop[(at + count + i * step) % count];
            if (!Coincide(other, loop[at])) return other;
        }
        // The whole loop is one place: made-up neighbours on either side keep `Miter` from
        // normalizing zero.
        return loop[at] + Vector2(step, 0);
    };

    const int first = mesh.VertexCount();
    for (int i = 0; i < count; ++i) {
        const Vector2 outwards = Miter(neighbour(i, -1), loop[i], neighbour(i, 1)) * pixel / 2.0f;
        Vertex& inner = mesh.Vertices()[outline[i]];
        inner.Position = loop[i] - outwards;
        mesh.AddVertex({loop[i] + outwards, inner.Color.WithAlpha(0), inner.Uv});
    }
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        mesh.AddQuad(outline[i], outline[next], first + next, first + i);
    }
}

void Cut(Mesh& mesh, Vector2 point, Vector2 normal, float pixel) {
    const Mesh whole = std::exchange(mesh, {});
    const Vector2 solidFrom = point + normal * pixel / 2.0f, clearFrom = point - normal * pixel / 2.0f;
    for (size_t section = 0; section < whole.Sections().size(); ++section) {
        mesh.UseTexture(whole.Sections()[section].Texture, whole.Sections()[section].Blend);
        const auto indices = whole.IndicesOf(section);
        for (size_t i = 0; i < indices.size(); i += 3) {
            const auto vertices = whole.Vertices();
            const std::array triangle{vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
            AddConvex(mesh, Kept(triangle, solidFrom, normal));
            if (pixel <= 0) continue;
            auto fringe = Kept(Kept(triangle, solidFrom, -normal), clearFrom, normal);
            for (Vertex& vertex : fringe) {
                // Runs from 0 at `clearFrom` to 1 at `solidFrom` if the normal has unit length. It
                // multiplies the opacity already there, so earlier fades survive.
                const float opacity = glm::dot(vertex.Position - clearFrom, normal) / pixel;
                vertex.Color = vertex.Color * Color::White().WithAlpha(opacity);
            }
            AddConvex(mesh, fringe);
        }
    }
}

void CutSlice(Mesh& mesh, Vector2 center, float from, float sweep, float pixel) {
    if (sweep >= 2 * Pi) return;
    if (!(sweep > 0)) return mesh.Clear();
    // Two cuts make at most half a turn, so the slice is made of two halves that meet along a hard seam.
    const Vector2 seam = LeftOf(Direction(from + sweep / 2));
    Mesh second = mesh;
    Cut(mesh, center, -seam, 0);
    Cut(mesh, center, LeftOf(Direction(from)), pixel);
    Cut(second, center, seam, 0);
    Cut(second, center, -LeftOf(Direction(from + sweep)), pixel);
    mesh.Append(second);
}

}  // namespace Shapes
}  // namespace Praxim
