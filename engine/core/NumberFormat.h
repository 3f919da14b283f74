#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Culture.h"

namespace Praxim {

/// Prints a number. The format is a letter with an optional count of digits: general (G, the default: seven
/// significant digits of a float, fifteen of a double), round trip (R), fixed (F), grouped (N), percent (P), exponent
/// (E), and for whole numbers padded (D) and hexadecimal (X). Or it is a picture such as "00", "0.##" or "#,##0 'kr'",
/// with up to three sections "positive;negative;zero". Halves round away from zero. Throws `FormatException`.
std::string FormatNumber(int64_t number, std::string_view format, const Culture& culture);
std::string FormatNumber(float number, std::string_view format, const Culture& culture);
std::string FormatNumber(double number, std::string_view format, const Culture& culture);

}  // namespace Praxim
