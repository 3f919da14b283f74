#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Culture.h"
#include "engine/core/Dates.h"

namespace Praxim {

/// Something that a composite format can print. Nothing prints as the empty text, a flag as "True" or "False".
class FormatArgument {
public:
    FormatArgument() = default;
    template <std::same_as<bool> Flag>
    FormatArgument(Flag flag) : value(std::string(flag ? "True" : "False")) {}
    template <std::integral Whole>
        requires(!std::same_as<Whole, bool>)
    FormatArgument(Whole number) : value(static_cast<int64_t>(number)) {}
    FormatArgument(char character) : value(std::string(1, character)) {}
    FormatArgument(float number) : value(number) {}
    FormatArgument(double number) : value(number) {}
    FormatArgument(const char* text) : value(std::string(text ? text : "")) {}
    FormatArgument(std::string_view text) : value(std::string(text)) {}
    FormatArgument(std::string text) : value(std::move(text)) {}
    FormatArgument(DateTime time) : value(time) {}

    /// The format is one of `FormatNumber` or `Dates::Format`; a text ignores it.
    std::string ToText(std::string_view format, const Culture& culture) const;

private:
    std::variant<std::string, int64_t, float, double, DateTime> value;
};

/// One value as the user reads it: `ToText(0.256f, "P0")`.
std::string ToText(const FormatArgument& value, std::string_view format = {},
                   const Culture& culture = Culture::Current());

/// Fills in a format that comes from content: "{0}", "{1,-8}", "{0,5:N1}", and "{{" and "}}" for braces.
/// Throws `FormatException` when it is malformed or asks for an argument that is not there.
std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments,
                       const Culture& culture = Culture::Current());

template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    return FormatList(format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(arguments)...});
}

template <class... Args>
std::string FormatInvariant(std::string_view format, const Args&... arguments) {
    return FormatList(format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(arguments)...}, Culture());
}

}  // namespace Praxim
