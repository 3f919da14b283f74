/*
 * Builds the meshes of a gradient disc and of gradient rays. MakeRings picks the radius from the
 * fill mode and turns the gradient's stops into rings ordered from the centre outwards. Both
 * FillMesh methods then put the first ring's colour on one shared centre vertex, place the other
 * rings at their share of the radius and join them with triangles. Texture coordinates come from
 * the square around the full radius.
 */
#include "framework/styling/graphics/RadialGradient.h"

#include <cmath>
#include <numbers>

#include "engine/core/Exceptions.h"
#include "framework/styling/graphics/AlphaColor.h"

namespace Praxim {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

Vector2 Direction(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

void RadialGradientBase::Describe(TypeBuilder<RadialGradientBase>& type) {
    type.Base<Image>()
        .Field("gradient", &RadialGradientBase::gradient)
        .Field("reverseGradient", &RadialGradientBase::reverseGradient)
        .Field("fillMode", &RadialGradientBase::fillMode)
        .Field("useOverrideColor", &RadialGradientBase::useOverrideColor)
        .Field("overrideColor", &RadialGradientBase::overrideColor, &RadialGradientBase::SetOverrideColor);
}

void RadialGradientBase::SetOverrideColor(Color value) {
    overrideColor = value;
    // The colour is written into the vertices, so a new one needs the mesh to be built again.
    MarkMeshDirty();
}

RadialGradientBase::Rings RadialGradientBase::MakeRings(bool mayEnvelop) const {
    const Rect rect = GetRectTransform().GetRect();
    Rings made;
    // For a rectangle of 200 by 100 the radius is 50 with Clamp, 100 with Overflow and about 111.8
    // with Envelop. A caller that does not allow Envelop gets the exception of the default case.
    switch (fillMode) {
        case FillMode::Clamp: made.radius = std::min(rect.width, rect.height) / 2; break;
        case FillMode::Overflow: made.radius = std::max(rect.width, rect.height) / 2; break;
        case FillMode::Envelop:
            if (mayEnvelop) {
                made.radius = glm::length(rect.Size()) / 2;
                break;
            }
            [[fallthrough]];
        default: throw ArgumentOutOfRangeException("fillMode");
    }
    made.center = rect.Center();
    made.area = Rect::FromCorners(made.center - made.radius, made.center + made.radius);
    const auto stops = AlphaColor::CreateDictionaryFromGradient(
        gradient, useOverrideColor ? std::optional(overrideColor) : std::nullopt);
    for (const auto& [position, stop] : stops) {
        // Positions are percentages. Reversed, a stop at 30 moves to a share of 0.7; the list is
        // turned round afterwards so that the shares rise again and the centre's colour comes
        // first.
        const float share = static_cast<float>(reverseGradient ? 100 - position : position) * 0.01f;
        made.rings.push_back({stop->GetColor(), share});
    }
    if (reverseGradient) std::ranges::reverse(made.rings);
    return made;
}

Vertex RadialGradientBase::At(const Rings& rings, Vector2 position, Color32 color) const {
    // An empty area would mean dividing by zero, so its vertices all get the zero coordinate.
    const Vector2 uv =
        rings.area.IsEmpty() ? Vector2() : glm::clamp((position - rings.area.Min()) / rings.area.Size(), 0.0f, 1.0f);
    return {position, color, uv};
}

void RadialGradient::Describe(TypeBuilder<RadialGradient>& type) {
    type.Base<RadialGradientBase>().Field("sliceCount", &RadialGradient::sliceCount);
}

void RadialGradient::FillMesh(Mesh& mesh) {
    const Rings rings = MakeRings(true);
    // The first ring is the centre vertex, so each spoke holds one vertex fewer than there are
    // rings. The indices below count on at least two rings.
    const int perSpoke = static_cast<int>(rings.rings.size()) - 1;
    std::vector<Vertex> vertices{At(rings, rings.center, rings.rings.front().color)};
    std::vector<int> indices;
    for (int slice = 0; slice < sliceCount; ++slice) {
        // Starts at the top and goes clockwise, as the angle shrinks with each slice.
        const Vector2 way = Direction(Pi / 2 - static_cast<float>(slice) * 2 * Pi / static_cast<float>(sliceCount));
        for (int ring = 1; ring <= perSpoke; ++ring) {
            const Ring& stop = rings.rings[ring];
            vertices.push_back(At(rings, rings.center + way * rings.radius * stop.share, stop.color));
        }
        // The last slice joins back to the first spoke instead of repeating it. With three rings
        // the spokes start at 1, 3, 5 and so on.
        const int here = 1 + slice * perSpoke, next = slice == sliceCount - 1 ? 1 : here + perSpoke;
        indices.insert(indices.end(), {0, here, next});
        // Two triangles fill the space between neighbouring rings: for spokes starting at 1 and 3
        // they are 1, 2, 4 and 1, 4, 3.
        for (int k = 0; k + 1 < perSpoke; ++k) {
            indices.insert(indices.end(), {here + k, here + k + 1, next + k + 1, here + k, next + k + 1, next + k});
        }
    }
    mesh.AddStream(vertices, indices);
}

void RadialGradientBeams::Describe(TypeBuilder<RadialGradientBeams>& type) {
    type.Base<RadialGradientBase>()
        .Field("beamCount", &RadialGradientBeams::beamCount)
        .Field("beamWidth", &RadialGradientBeams::beamWidth);
}

void RadialGradientBeams::FillMesh(Mesh& mesh) {
    const Rings rings = MakeRings(false);
    const int perEdge = static_cast<int>(rings.rings.size()) - 1;
    std::vector<Vertex> vertices{At(rings, rings.center, rings.rings.front().color)};
    std::vector<int> indices;
    // Ten beams of width 0.5 are 36 degrees apart and reach 9 degrees to either side, leaving gaps
    // as wide as the beams. The minimum of 1 only guards the division; without beams the loop does
    // not run.
    const float step = 2 * Pi / static_cast<float>(std::max(beamCount, 1)), half = beamWidth * step / 2;
    for (int beam = 0; beam < beamCount; ++beam) {
        const float angle = Pi / 2 - static_cast<float>(beam) * step;
        const int first = static_cast<int>(vertices.size());
        for (int ring = 1; ring <= perEdge; ++ring) {
            const Ring& stop = rings.rings[ring];
            // Each ring adds a pair, the counterclockwise edge first, which is why the indices
            // below advance by two. Beams share no vertex but the centre.
            for (const float edge : {angle + half, angle - half}) {
                vertices.push_back(At(rings, rings.center + Direction(edge) * rings.radius * stop.share, stop.color));
            }
        }
        indices.insert(indices.end(), {0, first, first + 1});
        for (int k = 0; k + 1 < perEdge; ++k) {
            const int a = first + 2 * k, b = a + 1;
            indices.insert(indices.end(), {a, a + 2, b + 2, a, b + 2, b});
        }
    }
    mesh.AddStream(vertices, indices);
}

}  // namespace Praxim
