#pragma once

#include <optional>
#include <vector>

namespace Praxim {

/// A number that changes with time, given by keys in the order of their times.
struct Curve {
    struct Key {
        float Time = 0;
        float Value = 0;
        /// The slopes on arriving and on leaving. Without one, the curve heads straight for the neighbouring key;
        /// an infinite one makes a step.
        std::optional<float> InSlope = std::nullopt, OutSlope = std::nullopt;

        bool operator==(const Key&) const = default;
    };

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// Holds its first and last values outside the keys. A curve without keys is 0.
    float Evaluate(float time) const;
    float EndTime() const { return Keys.empty() ? 0 : Keys.back().Time; }

    bool operator==(const Curve&) const = default;

    std::vector<Key> Keys;
};

}  // namespace Praxim
