#include "framework/foundation/text/StringExtensions.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Culture.h"
#include "engine/core/Regex.h"
#include "engine/core/Unicode.h"

namespace Praxim {
namespace StringExtensions {
namespace {

std::string Key(std::string_view text, StringComparison comparison) {
    switch (comparison) {
        case StringComparison::CurrentCulture:
        case StringComparison::InvariantCulture:
        case StringComparison::Ordinal: return std::string(text);
        case StringComparison::CurrentCultureIgnoreCase:
        case StringComparison::InvariantCultureIgnoreCase:
        case StringComparison::OrdinalIgnoreCase: return Unicode::FoldCase(text);
    }
    throw ArgumentException("comp is not a member of StringComparison");
}

std::string ChangeFirstChar(std::string_view source, std::string (Culture::*change)(std::string_view) const) {
    if (source.empty()) throw ArgumentNullException("source");
    const size_t size = Unicode::SizeOfFirst(source, 1);
    return (Culture::Current().*change)(source.substr(0, size)).append(source.substr(size));
}

}  // namespace

bool IsWhiteSpace(std::string_view text) {
    return Unicode::Trim(text).empty();
}

std::string RemoveWhiteSpace(std::string_view text) {
    std::u32string characters = Unicode::Decode(text);
    std::erase_if(characters, Unicode::IsWhiteSpace);
    return Unicode::Encode(characters);
}

std::string FirstCharToLower(std::string_view source) {
    return ChangeFirstChar(source, &Culture::ToLower);
}

std::string FirstCharToUpper(std::string_view source) {
    return ChangeFirstChar(source, &Culture::ToUpper);
}

bool Equals(std::string_view a, std::string_view b, StringComparison comparison) {
    return Key(a, comparison) == Key(b, comparison);
}

bool Contains(std::string_view source, std::string_view substring, StringComparison comparison) {
    return Key(source, comparison).find(Key(substring, comparison)) != std::string::npos;
}

bool ContainsAny(std::string_view source, std::initializer_list<std::string_view> substrings,
                 StringComparison comparison) {
    return std::ranges::any_of(substrings, [&](auto substring) { return Contains(source, substring, comparison); });
}

bool EndsWithAny(std::string_view source, std::initializer_list<std::string_view> possibleEndings,
                 StringComparison comparison) {
    const std::string key = Key(source, comparison);
    return std::ranges::any_of(possibleEndings, [&](auto ending) { return key.ends_with(Key(ending, comparison)); });
}

// A letter's two cases can differ in their number of bytes, so these two count characters.

std::string_view TrimPrefix(std::string_view input, std::string_view prefixToRemove, StringComparison comparison) {
    const size_t cut = Unicode::SizeOfFirst(input, Unicode::Decode(prefixToRemove).size());
    return Equals(input.substr(0, cut), prefixToRemove, comparison) ? input.substr(cut) : input;
}

std::string_view TrimSuffix(std::string_view input, std::string_view suffixToRemove, StringComparison comparison) {
    const size_t length = Unicode::Decode(input).size();
    const size_t cut = Unicode::SizeOfFirst(input, length - std::min(length, Unicode::Decode(suffixToRemove).size()));
    return Equals(input.substr(cut), suffixToRemove, comparison) ? input.substr(0, cut) : input;
}

std::string_view TrimBoundaries(std::string_view input, std::string_view boundaryToRemove,
                                std::string_view optionalSuffixToRemove, StringComparison comparison) {
    return TrimSuffix(TrimPrefix(input, boundaryToRemove, comparison),
                      optionalSuffixToRemove.empty() ? boundaryToRemove : optionalSuffixToRemove, comparison);
}

std::string SplitCamelCase(std::string_view text) {
    static const Regex beforeWord(R"((\P{Ll})(\P{Ll}\p{Ll}))"), afterWord(R"((\p{Ll})(\P{Ll}))");
    return afterWord.Replace(beforeWord.Replace(text, "$1 $2"), "$1 $2");
}

int LineIndexOf(std::string_view searchSpace, std::string_view searchTarget) {
    for (int number = 1; !searchSpace.empty(); ++number) {
        const std::string_view line = searchSpace.substr(0, searchSpace.find_first_of("\r\n"));
        if (line.find(searchTarget) != line.npos) return number;
        searchSpace.remove_prefix(line.size());
        searchSpace.remove_prefix(searchSpace.starts_with("\r\n") ? 2 : !searchSpace.empty());
    }
    return -1;
}

std::string ToHex(std::span<const uint8_t> bytes) {
    static const std::array<std::string, 256> digits = [] {
        std::array<std::string, 256> table;
        for (size_t n = 0; n < table.size(); ++n) table[n] = fmt::format("{:02X}", n);
        return table;
    }();
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) hex += digits[byte];
    return hex;
}

}  // namespace StringExtensions

namespace {

std::multiset<std::pair<char32_t, char32_t>> LetterPairs(std::string_view text) {
    const std::u32string letters = Unicode::Decode(Culture::Current().ToUpper(text));
    std::multiset<std::pair<char32_t, char32_t>> pairs;
    for (size_t i = 1; i < letters.size(); ++i) {
        if (Unicode::IsWhiteSpace(letters[i - 1]) || Unicode::IsWhiteSpace(letters[i])) continue;
        pairs.emplace(letters[i - 1], letters[i]);
    }
    return pairs;
}

}  // namespace

float StringSimilarityTool::PercentMatchTo(std::string_view me, std::string_view other) {
    const auto mine = LetterPairs(me);
    auto unmatched = LetterPairs(other);
    const auto total = static_cast<float>(mine.size() + unmatched.size());
    const auto matches =
        std::ranges::count_if(mine, [&](const auto& pair) { return !unmatched.extract(pair).empty(); });
    return 2 * static_cast<float>(matches) / total;
}

}  // namespace Praxim
