#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Praxim {

enum class StringComparison { Ordinal, IgnoreCase };

/// Helpers for UTF-8 text that know about characters; see `Strings` for those that work on bytes.
namespace StringExtensions {

/// Also true of the empty text.
bool IsWhiteSpace(std::string_view text);
std::string RemoveWhiteSpace(std::string_view text);

/// By the current culture. They throw `ArgumentNullException` for an empty text.
std::string FirstCharToLower(std::string_view source);
std::string FirstCharToUpper(std::string_view source);

bool Equals(std::string_view a, std::string_view b, StringComparison comparison);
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

}  // namespace StringExtensions

namespace StringSimilarityTool {

/// The share, from 0 to 1, of the pairs of neighbouring letters that two texts have in common, whatever their case.
/// Not a number when neither has a word of two letters.
float PercentMatchTo(std::string_view me, std::string_view other);

}  // namespace StringSimilarityTool
}  // namespace Praxim
