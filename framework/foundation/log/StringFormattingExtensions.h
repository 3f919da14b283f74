#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"

/// Rich-text tags that are only added while formatting is on. It is off at first, so that log lines are plain.
namespace Praxim::StringFormattingExtensions {

bool IsFormattingEnabled();
void SetIsFormattingEnabled(bool enabled);

/// Bold.
std::string B(std::string_view text);
/// Italic.
std::string I(std::string_view text);
/// Coloured; the alpha is dropped.
std::string C(std::string_view text, Color color);
std::string C(std::string_view text, Color a, Color b, float blend = 0.5f);
/// Sized.
std::string S(std::string_view text, int size);

/// These two wrap whether or not formatting is on.
std::string WrapWithTag(std::string_view text, std::string_view tag);
std::string WrapWithTagParam(std::string_view text, std::string_view tag, std::string_view parameter);

using Formatter = FunctionRef<std::string(std::string_view)>;

/// Applies the function with formatting on, and leaves formatting off.
std::string FormatInBuilds(std::string_view text, Formatter format);

inline std::string F(std::string_view text, Formatter format) {
    return FormatInBuilds(text, format);
}

}  // namespace Praxim::StringFormattingExtensions
