/*
 * Compiles a pattern with PCRE2 and runs it over UTF-8 text. The constructor builds one shared
 * `Compiled`, which is not changed afterwards; `Find` runs a single match and copies its groups
 * out. `FindAll` repeats `Find` from a moving byte offset, and `ReplaceEach` and `Split` stitch
 * their results from the gaps between those matches.
 */
#include "engine/core/Regex.h"

#include <cctype>

#include <fmt/format.h>

// Must come before the header, which maps its generic names to the 8-bit functions by this value.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/core/Unicode.h"

namespace Praxim {
namespace {

constexpr uint32_t MostSteps = 2'000'000;
constexpr uint32_t MostKibibytes = 32 * 1024;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// An empty view may hold a null pointer, so it is swapped for a real address.
PCRE2_SPTR Bytes(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string Explain(int error) {
    PCRE2_UCHAR message[256] = {};
    pcre2_get_error_message(error, message, sizeof message);
    return reinterpret_cast<const char*>(message);
}

}  // namespace

struct Regex::Compiled {
    Owned<pcre2_code> code{nullptr, &pcre2_code_free};
    Owned<pcre2_match_context> limits{pcre2_match_context_create(nullptr), &pcre2_match_context_free};
};

const Regex::Group& Regex::Match::Named(const std::string& name) const {
    // The lookup reads up to a terminating zero, which is why the name comes as a `std::string`
    // and not as a view.
    const int number = pcre2_substring_number_from_name(Require(pattern).code.get(), Bytes(name));
    if (number < 0) throw KeyNotFoundException("The pattern has no group named " + name);
    return Groups.at(number);
}

Regex::Regex(std::string_view pattern, RegexOptions options) {
    // Classes such as \w follow Unicode properties, invalid bytes do not make a match fail with an
    // error, and \C is refused because it could split a character.
    const uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C |
                           (options.IgnoreCase ? PCRE2_CASELESS : 0) | (options.DotMatchesAll ? PCRE2_DOTALL : 0);
    auto made = std::make_shared<Compiled>();
    int error = 0;
    size_t offset = 0;
    made->code.reset(pcre2_compile(Bytes(pattern), pattern.size(), flags, &error, &offset, nullptr));
    if (!made->code) {
        throw ArgumentException(fmt::format("Bad pattern \"{}\" at offset {}: {}", pattern, offset, Explain(error)));
    }
    pcre2_set_match_limit(made->limits.get(), MostSteps);
    pcre2_set_heap_limit(made->limits.get(), MostKibibytes);
    compiled = std::move(made);
}

std::string Regex::Escape(std::string_view text) {
    std::string pattern;
    for (const char character : text) {
        // Only punctuation gets a backslash: "a.b" becomes "a\.b". Before a letter or digit a
        // backslash would give it a special meaning.
        if (std::ispunct(static_cast<unsigned char>(character))) pattern += '\\';
        pattern += character;
    }
    return pattern;
}

std::optional<Regex::Match> Regex::Find(std::string_view text, size_t from) const {
    if (from > text.size()) return std::nullopt;
    const pcre2_code* code = Require(compiled).code.get();
    const Owned<pcre2_match_data> data(pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
    // The whole text is passed along with the offset, so that anchors and lookbehinds still see
    // what precedes `from`.
    const int found = pcre2_match(code, Bytes(text), text.size(), from, 0, data.get(), compiled->limits.get());
    if (found == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (found < 0) throw RegexLimitException("A regular expression could not be matched: " + Explain(found));

    Match match;
    match.pattern = compiled;
    // `found` is one more than the highest group that took part, so later groups keep their
    // defaults. For (a)|(b) on "a" it is 2, while `Groups` has 3 entries.
    match.Groups.resize(pcre2_get_ovector_count(data.get()));
    const size_t* bounds = pcre2_get_ovector_pointer(data.get());
    for (int i = 0; i < found; ++i) {
        const size_t start = bounds[2 * i], end = bounds[2 * i + 1];
        // A group below `found` can be unset too: (a)|(b) on "b" leaves group 1 without bounds.
        if (start != PCRE2_UNSET) match.Groups[i] = {true, start, std::string(text.substr(start, end - start))};
    }
    return match;
}

std::vector<Regex::Match> Regex::FindAll(std::string_view text) const {
    std::vector<Match> matches;
    for (size_t from = 0; auto match = Find(text, from);) {
        from = match->End();
        // An empty match would be found again at the same place, so the search steps one whole
        // character on. At the end of the text it steps past it, which makes `Find` return
        // nothing: x* on "ab" matches at 0, 1 and 2.
        if (match->Value().empty()) {
            if (from == text.size()) {
                ++from;
            } else {
                Unicode::Next(text, from);
            }
        }
        matches.push_back(std::move(*match));
    }
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return ReplaceEach(text, [&](const Match& match) {
        std::string filled;
        for (size_t i = 0; i < replacement.size(); ++i) {
            const char next = replacement[i] == '$' && i + 1 < replacement.size() ? replacement[i + 1] : '\0';
            if (next >= '0' && next <= '9' && static_cast<size_t>(next - '0') < match.Groups.size()) {
                filled += match[replacement[++i] - '0'].Value;
            } else {
                // "$$" skips to its second dollar and adds that one. A number the pattern has no
                // group for stays as written, and "$12" is group 1 followed by a 2.
                filled += replacement[next == '$' ? ++i : i];
            }
        }
        return filled;
    });
}

std::string Regex::ReplaceEach(std::string_view text, FunctionRef<std::string(const Match&)> replacement) const {
    std::string replaced;
    size_t done = 0;
    for (const Match& match : FindAll(text)) {
        replaced += text.substr(done, match.Offset() - done);
        replaced += replacement(match);
        done = match.End();
    }
    return replaced.append(text.substr(done));
}

std::vector<std::string> Regex::Split(std::string_view text) const {
    std::vector<std::string> pieces;
    size_t done = 0;
    for (const Match& match : FindAll(text)) {
        pieces.emplace_back(text.substr(done, match.Offset() - done));
        done = match.End();
    }
    // The rest is added even when empty, so n matches give n + 1 pieces: "a," split at commas
    // gives "a" and "".
    pieces.emplace_back(text.substr(done));
    return pieces;
}

}  // namespace Praxim
