/*
 * Fills the numbered items of a composite format with values printed for a culture. FormatList
 * walks the format, copies plain text and doubled braces, and hands what stands between two braces
 * to FillItem. That splits the item into index, width and item format, prints the argument through
 * FormatArgument::ToText and pads the result. A malformed format ends in a FormatException that
 * quotes the whole format.
 */
#include "engine/core/Format.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"

namespace Praxim {
namespace {

constexpr int WidestColumn = 10'000;

[[noreturn]] void ThrowBadFormat(std::string_view format, std::string_view fault) {
    throw FormatException(fmt::format("The format \"{}\" {}", format, fault));
}

/// Cuts off and returns what follows the first separator.
std::optional<std::string_view> CutAt(std::string_view& text, char separator) {
    // For "1,-8" and a comma this returns "-8" and leaves "1" in the text. Without the separator
    // the text stays as it was.
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    return std::exchange(text, text.substr(0, at)).substr(at + 1);
}

std::string FillItem(std::string_view format, std::string_view item, std::span<const FormatArgument> arguments,
                     const Culture& culture) {
    // The colon is cut first, so that a comma in the item format is not taken for a width:
    // "0:#,##0" is argument 0 with the picture "#,##0".
    const std::string_view itemFormat = CutAt(item, ':').value_or("");
    const auto width = Strings::ParseNumber<int>(CutAt(item, ',').value_or("0"));
    const auto index = Strings::ParseNumber<size_t>(item);
    if (!index || !width || *width < -WidestColumn || *width > WidestColumn) ThrowBadFormat(format, "has a bad item");
    if (*index >= arguments.size()) ThrowBadFormat(format, "asks for an argument that it was not given");

    const std::string text = arguments[*index].ToText(itemFormat, culture);
    // The range check above keeps abs away from the lowest int, whose negation does not fit.
    const size_t column = std::abs(*width);
    // The min keeps the unsigned difference from wrapping when the text is wider than its column;
    // such a text is printed whole.
    const std::string padding(column - std::min(column, Unicode::Utf16Length(text)), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatArgument::ToText(std::string_view format, const Culture& culture) const {
    return std::visit(
        [&]<class T>(const T& held) {
            if constexpr (std::same_as<T, std::string>) {
                return held;
            } else if constexpr (std::same_as<T, DateTime>) {
                return Dates::Format(held, format, culture);
            } else {
                return FormatNumber(held, format, culture);
            }
        },
        value);
}

std::string ToText(const FormatArgument& value, std::string_view format, const Culture& culture) {
    return value.ToText(format, culture);
}

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments, const Culture& culture) {
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        const char character = format[i];
        if (character != '{' && character != '}') {
            text += character;
        } else if (format.substr(i + 1).starts_with(character)) {
            text += format[++i];
        } else {
            const size_t end = format.find_first_of("{}", i + 1);
            if (character == '}' || end == format.npos || format[end] == '{')
                ThrowBadFormat(format, "has a lone brace");
            text += FillItem(format, format.substr(i + 1, end - i - 1), arguments, culture);
            i = end;
        }
    }
    return text;
}

}  // namespace Praxim
