#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace Praxim {

/// A colour that changes from time 0 to time 1. Colour and alpha have keys of their own, in the order of their times.
struct Gradient {
    struct ColorKey {
        /// Its alpha is not used.
        Color Value = Color::White();
        float Time = 0;

        bool operator==(const ColorKey&) const = default;
    };

    struct AlphaKey {
        float Value = 1;
        float Time = 0;

        bool operator==(const AlphaKey&) const = default;
    };

    static Gradient Between(Color start, Color end);

    /// Holds its first and last values outside the keys. Without keys it is opaque white.
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

    std::vector<ColorKey> ColorKeys;
    std::vector<AlphaKey> AlphaKeys;
};

}  // namespace Praxim
