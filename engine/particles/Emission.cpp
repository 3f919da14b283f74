/*
 * Draws the random values that a particle starts with, and describes to the type system how
 * ranges, bursts and shapes are read.
 */
#include "engine/particles/Emission.h"

#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void FloatRange::Describe(TypeBuilder<FloatRange>& type) {
    type.TextForm([](std::string_view text) {
        Vector2 bounds;
        // The text is read as a Vector2, whose x becomes Min and whose y becomes Max.
        Instance::Of(bounds).Parse(text);
        return FloatRange(bounds.x, bounds.y);
    });
}

float FloatRange::Draw(Random& random) const {
    return random.Range(Min, Max);
}

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::Time).Field("count", &ParticleBurst::Count);
}

void EmitterShape::Describe(TypeBuilder<EmitterShape>& type) {
    type.Field("kind", &EmitterShape::Kind)
        .Field("radius", &EmitterShape::Radius)
        .Field("angle", &EmitterShape::Angle)
        .Field("scale", &EmitterShape::Scale);
}

EmitterShape::Birth EmitterShape::Draw(Random& random) const {
    const Vector2 direction = random.OnUnitCircle();
    const Vector2 inBox{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)};
    switch (Kind) {
        // The square root spreads births evenly over the area: a draw of 0.25 lands at half the
        // radius, within which lies a quarter of the disc.
        case EmitterKind::Disc: return {direction * Radius * std::sqrt(random.Value()) * Scale, direction};
        case EmitterKind::Circle: return {direction * Radius * Scale, direction};
        case EmitterKind::Cone: {
            const float lean = glm::radians(random.Range(-Angle, Angle));
            // Twice inBox.x runs from -1 to 1, which makes the line two radii long; a lean of 0
            // points straight up.
            return {{2 * inBox.x * Radius * Scale.x, 0}, {std::sin(lean), std::cos(lean)}};
        }
        case EmitterKind::Box: return {inBox * Scale, direction};
        case EmitterKind::BoxEdge: {
            // Picks the coordinate to pin to an edge, in proportion to the edges' lengths: with a
            // scale of 3 by 1, three draws in four pin y and land on the top or bottom.
            const int across = random.Value() * (Scale.x + Scale.y) < Scale.x ? 1 : 0;
            Vector2 onEdge = inBox;
            onEdge[across] = std::copysign(0.5f, inBox[across]);
            return {onEdge * Scale, direction};
        }
    }
    throw ArgumentOutOfRangeException("Kind");
}

}  // namespace Praxim
