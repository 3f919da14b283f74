#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// Text helpers that work on bytes and know no language.
namespace Praxim::Strings {

inline constexpr std::string_view WhiteSpace = " \t\n\r\f\v";

std::string_view Trim(std::string_view text);

/// The pieces between the separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// The non-empty pieces between any of the separators.
std::vector<std::string_view> Words(std::string_view text, std::string_view separators = WhiteSpace);

std::string Replace(std::string_view text, std::string_view from, std::string_view to);

std::string ToLowerAscii(std::string_view text);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

/// The number that the whole text spells in the invariant culture, white space around it aside.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A table by text that can be searched with a view.
template <class T>
using Map = std::unordered_map<std::string, T, Hash, std::equal_to<>>;

}  // namespace Praxim::Strings
