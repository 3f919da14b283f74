/*
 * Holds a colour as four floats with componentwise arithmetic that works in constant expressions.
 * Nothing here limits the channels, so results may leave 0 to 1 until ToHtml clamps them.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Praxim {

/// An sRGB colour with straight alpha, each channel from 0 to 1.
struct Color {
    // Alpha starts at 0, so a default colour is fully transparent, while the constructor with
    // three channels makes an opaque one.
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Clear() { return {}; }
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    /// Reads #RGB, #RGBA, #RRGGBB, #RRGGBBAA or one of HTML's basic colour names.
    static std::optional<Color> FromHtml(std::string_view text);
    /// "#RRGGBBAA".
    std::string ToHtml() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    // Alpha takes part too: the difference of two opaque colours has alpha 0.
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    // Scales alpha as well; to change the brightness alone, follow it with WithAlpha.
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;
};

}  // namespace Praxim
