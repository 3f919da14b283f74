#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace Praxim {

template <class T>
class TypeBuilder;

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

    /// Reads "0 #FFF, 1 #FC00": each key is a time and a colour with its alpha. A lone colour is a constant.
    /// Throws `FormatException`.
    static Gradient Parse(std::string_view text);
    static Gradient Between(Color start, Color end);

    /// Holds its first and last values outside the keys. Without keys it is opaque white.
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

    std::vector<ColorKey> ColorKeys;
    std::vector<AlphaKey> AlphaKeys;
};

void Describe(TypeBuilder<Gradient>& type);

}  // namespace Praxim
