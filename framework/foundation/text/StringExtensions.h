#pragma once

#include <cstdint>
#include <initializer_list>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Praxim {

/// How texts are compared. Texts are compared character by character under every culture; those that ignore case
/// compare the characters' case-folded forms.
enum class StringComparison {
    CurrentCulture,
    CurrentCultureIgnoreCase,
    InvariantCulture,
    InvariantCultureIgnoreCase,
    Ordinal,
    OrdinalIgnoreCase,
};

/// Helpers for UTF-8 text that know about characters; see `Strings` for those that work on bytes.
namespace StringExtensions {

inline bool IsNullOrEmpty(const std::string* text) {
    return text == nullptr || text->empty();
}

/// Also true of the empty text.
bool IsWhiteSpace(std::string_view text);

inline bool IsNullOrWhiteSpace(const std::string* text) {
    return text == nullptr || IsWhiteSpace(*text);
}

std::string RemoveWhiteSpace(std::string_view text);

/// By the current culture. They throw `ArgumentNullException` for an empty text.
std::string FirstCharToLower(std::string_view source);
std::string FirstCharToUpper(std::string_view source);

bool Equals(std::string_view a, std::string_view b, StringComparison comparison);
/// Throws `ArgumentException` for a comparison that is none of the kinds.
bool Contains(std::string_view source, std::string_view substring,
              StringComparison comparison = StringComparison::Ordinal);
bool ContainsAny(std::string_view source, std::initializer_list<std::string_view> substrings,
                 StringComparison comparison = StringComparison::Ordinal);
bool EndsWithAny(std::string_view source, std::initializer_list<std::string_view> possibleEndings,
                 StringComparison comparison = StringComparison::Ordinal);

/// These give a part of the input.
std::string_view TrimPrefix(std::string_view input, std::string_view prefixToRemove,
                            StringComparison comparison = StringComparison::Ordinal);
std::string_view TrimSuffix(std::string_view input, std::string_view suffixToRemove,
                            StringComparison comparison = StringComparison::Ordinal);
/// Without a suffix, the boundary is taken off both ends.
std::string_view TrimBoundaries(std::string_view input, std::string_view boundaryToRemove,
                                std::string_view optionalSuffixToRemove = {},
                                StringComparison comparison = StringComparison::Ordinal);

/// "HTML Parser 2" for "HTMLParser2".
std::string SplitCamelCase(std::string_view text);

/// The number, from 1, of the first line that contains the target; -1 when none does.
int LineIndexOf(std::string_view searchSpace, std::string_view searchTarget);

/// Two upper-case digits for each byte.
std::string ToHex(std::span<const uint8_t> bytes);

/// The values with the separator between them. A missing value adds nothing but its separator.
template <std::ranges::input_range Values>
std::string Join(std::string_view separator, const Values& values) {
    std::string joined;
    bool first = true;
    for (const auto& value : values) {
        if (!std::exchange(first, false)) joined.append(separator);
        if constexpr (requires { value.has_value(); }) {
            if (value) joined.append(*value);
        } else {
            joined.append(value);
        }
    }
    return joined;
}

template <std::ranges::input_range Values>
std::string Join(char separator, const Values& values) {
    return Join(std::string_view(&separator, 1), values);
}

}  // namespace StringExtensions

namespace StringSimilarityTool {

/// The share, from 0 to 1, of the pairs of neighbouring letters that two texts have in common, whatever their case.
/// Not a number when neither has a word of two letters.
float PercentMatchTo(std::string_view me, std::string_view other);

}  // namespace StringSimilarityTool

namespace CharExtensions {

/// The platform's directory separator or its alternative.
constexpr bool IsDirectorySeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

}  // namespace CharExtensions
}  // namespace Praxim
