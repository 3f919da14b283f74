/*
 * Picks a contrasting black or white, converts 0 to 255 channels to floats, flattens translucent
 * colours and parses hex text. The integer conversions share one clamped scaling step, while hex
 * digits go through Color::FromBytes.
 */
#include "framework/foundation/color/ColorExtensions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace Praxim {

Color ColorExtensions::GetContrastColor(Color color) {
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    // Pure green scores 0.587 and gets black; pure red scores 0.299 and gets white.
    return luminance > 0.5f ? Color::Black() : Color::White();
}

float ColorUtility::Bit8IntColorComponentToEngineColorComponent(int color255) {
    // The factor is rounded up, so 255 can land just above 1; the outer clamp brings it back.
    return std::clamp(static_cast<float>(std::clamp(color255, 0, 255)) * 0.003921569f, 0.0f, 1.0f);
}

Color ColorUtility::From8BitRgb(int red, int green, int blue) {
    return {Bit8IntColorComponentToEngineColorComponent(red), Bit8IntColorComponentToEngineColorComponent(green),
            Bit8IntColorComponentToEngineColorComponent(blue), 1.0f};
}

Color ColorUtility::FromRgbaToOpaqueRgb(Color color, Color backgroundColor) {
    // Alpha is the blend position: 0 gives the background, 1 the colour. The blend mixes alpha
    // too, hence the reset to 1.
    return LerpUnclamped(backgroundColor, color, color.a).WithAlpha(1);
}

Color ColorUtility::FromHexString(std::string_view hex) {
    const std::string digits = Strings::Replace(Strings::Replace(hex, "0x", ""), "#", "");
    if (digits.size() < 6) return Color::Black();

    const auto channel = [&](size_t index) {
        const char* first = digits.data() + 2 * index;
        uint8_t byte = 0;
        // Parsing stops at the first bad character, so the end pointer exposes "G0" and "1G"
        // alike.
        if (std::from_chars(first, first + 2, byte, 16).ptr != first + 2) {
            throw FormatException(fmt::format("'{}' is not a hexadecimal colour", hex));
        }
        return byte;
    };
    return Color::FromBytes(channel(0), channel(1), channel(2), digits.size() == 8 ? channel(3) : 255);
}

}  // namespace Praxim
