#pragma once

#include "engine/core/Math.h"

namespace Praxim {

class Random;
template <class T>
class TypeBuilder;

/// Bounds to draw a number between. Markup gives one number or two.
struct FloatRange {
    static void Describe(TypeBuilder<FloatRange>& type);

    constexpr FloatRange(float value = 0) : Min(value), Max(value) {}
    constexpr FloatRange(float min, float max) : Min(min), Max(max) {}

    float Draw(Random& random) const;

    float Min, Max;
};

/// Particles that are born together, at a time within each round of emission.
struct ParticleBurst {
    static void Describe(TypeBuilder<ParticleBurst>& type);

    float Time = 0;
    int Count = 0;
};

enum class EmitterKind {
    /// From within a circle, outwards.
    Disc,
    /// From the edge of a circle, outwards.
    Circle,
    /// From a level line two radii long, upwards, leaning by up to the angle to either side.
    Cone,
    /// From within a box, in any direction.
    Box,
    /// From the edges of a box, in any direction.
    BoxEdge,
};

/// Where particles are born, around the pivot of their system, and which way they leave.
struct EmitterShape {
    struct Birth {
        Vector2 Position, Direction;
    };

    static void Describe(TypeBuilder<EmitterShape>& type);

    Birth Draw(Random& random) const;

    EmitterKind Kind = EmitterKind::Disc;
    float Radius = 0;
    float Angle = 25;
    /// The size of a box; it stretches the other kinds.
    Vector2 Scale{1};
};

}  // namespace Praxim
