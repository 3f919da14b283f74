#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Praxim {

/// A uniform generator that gives the same numbers for the same seed on any machine. Not for secrets.
/// The shared one is `Engine::Current().State<Random>()`. It also serves `std::ranges::shuffle`.
class Random {
public:
    /// Seeded by the system.
    Random();
    explicit Random(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed) { state = seed; }

    /// From `min` up to but not including `max`; `min` when they are equal.
    int Range(int min, int max);
    /// Both ends included.
    float Range(float min, float max) { return LerpUnclamped(min, max, Value()); }
    /// From 0 to 1, both included.
    float Value();

    Vector2 OnUnitCircle();
    Vector3 OnUnitSphere();
    Vector3 InsideUnitSphere();

    using result_type = uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return UINT64_MAX; }
    result_type operator()();

private:
    uint64_t state = 0;
};

}  // namespace Praxim
