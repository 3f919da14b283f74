#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Praxim {

template <class T>
class TypeBuilder;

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

    /// Reads "0 1, 0.5 2, 1 0": each key is a time, a value, and optionally one slope or two. With the word "smooth"
    /// in front, keys without slopes are level. A lone number is a constant. Throws `FormatException`.
    static Curve Parse(std::string_view text);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// Holds its first and last values outside the keys. A curve without keys is 0.
    float Evaluate(float time) const;
    float EndTime() const { return Keys.empty() ? 0 : Keys.back().Time; }

    bool operator==(const Curve&) const = default;

    std::vector<Key> Keys;
};

void Describe(TypeBuilder<Curve>& type);

}  // namespace Praxim
