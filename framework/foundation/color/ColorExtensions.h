#pragma once

#include <string_view>

#include "engine/core/Color.h"

namespace Praxim::ColorExtensions {

constexpr Color WithAlphaModifier(Color color, float alphaModifier) {
    return color.WithAlpha(color.a * alphaModifier);
}

/// Black or white, whichever reads better on the colour.
Color GetContrastColor(Color color);

}  // namespace Praxim::ColorExtensions

namespace Praxim::ColorUtility {

/// Clamped to 0..255 first; 255 is exactly 1.
float Bit8IntColorComponentToEngineColorComponent(int color255);

/// Each channel is clamped to 0..255.
Color From8BitRgb(int red, int green, int blue);

/// What a translucent colour looks like over a background.
Color FromRgbaToOpaqueRgb(Color color, Color backgroundColor);

/// Reads RRGGBB or RRGGBBAA, with or without "#" or "0x". A shorter text gives black; a bad digit throws
/// `FormatException`.
Color FromHexString(std::string_view hex);

}  // namespace Praxim::ColorUtility
