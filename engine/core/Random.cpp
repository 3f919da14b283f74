/*
 * Advances one 64-bit state per draw and derives integers, fractions and directions from it, so
 * the order of calls decides each result.
 */
#include "engine/core/Random.h"

#include <numbers>
#include <random>

namespace Praxim {

Random::Random() : Random(std::random_device()()) {}

// SplitMix64.
Random::result_type Random::operator()() {
    uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

int Random::Range(int min, int max) {
    // Widened because the distance between two ints can exceed an int.
    const int64_t span = int64_t{max} - min;
    if (span == 0) return min;
    const auto steps = static_cast<int64_t>((*this)() % static_cast<uint64_t>(std::abs(span)));
    // Reversed bounds count down: Range(5, 2) gives 5, 4 or 3.
    return static_cast<int>(span > 0 ? min + steps : min - steps);
}

float Random::Value() {
    constexpr uint32_t Largest = (1 << 24) - 1;
    return static_cast<float>((*this)() & Largest) / Largest;
}

Vector2 Random::OnUnitCircle() {
    const float angle = Range(0.0f, 2 * std::numbers::pi_v<float>);
    return {std::cos(angle), std::sin(angle)};
}

Vector3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    return {OnUnitCircle() * std::sqrt(1 - z * z), z};
}

Vector3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root spreads points evenly.
    const float radius = std::cbrt(Value());
    return OnUnitSphere() * radius;
}

}  // namespace Praxim
