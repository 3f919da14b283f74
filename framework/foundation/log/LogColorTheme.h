#pragma once

#include "framework/foundation/color/NamedColors.h"

/// The colours of a log line's pieces, seen only while rich-text formatting is on.
namespace Praxim::LogColorTheme {

inline constexpr Color Component = Color::FromBytes(0, 128, 255);
inline constexpr Color DotSeparator{0.7941176f, 0.7941176f, 0.7941176f};
inline constexpr Color MethodName{0.4431373f, 0.7176471f, 0.7568628f};
inline constexpr Color MethodArguments = C::DodgerBlue;
inline constexpr Color Separator{0, 1, 0.7517242f};
inline constexpr Color Message{0.6539792f, 0.7941176f, 0.7593247f};
inline constexpr Color Assertion = C::HotPink;
inline constexpr Color Warning = C::Orange;
inline constexpr Color Error = C::Red;

}  // namespace Praxim::LogColorTheme
