#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Color.h"

namespace Praxim::HtmlColorUtility {

/// A hexadecimal colour, or one of the named colours of CSS in any case.
std::optional<Color> TryParse(std::string_view colorName);

}  // namespace Praxim::HtmlColorUtility
