#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"

namespace Praxim {

/// Matching was given up because it took too many steps or too much memory.
struct RegexLimitException : Exception {
    using Exception::Exception;
};

struct RegexOptions {
    bool IgnoreCase = false;
    /// A dot also matches a line break.
    bool DotMatchesAll = false;
};

/// A compiled regular expression over UTF-8 text. It is immutable: copies are cheap, and any thread may use one.
/// No pattern and no text can hang it; bad bytes in the text match nothing.
class Regex {
    struct Compiled;

public:
    struct Group {
        /// Whether the group took part in the match.
        bool Success = false;
        /// In bytes from the start of the text.
        size_t Offset = 0;
        std::string Value;
    };

    struct Match {
        /// The whole match, then the groups in the order of their opening brackets.
        std::vector<Group> Groups;

        const std::string& Value() const { return Groups.at(0).Value; }
        size_t Offset() const { return Groups.at(0).Offset; }
        size_t End() const { return Offset() + Value().size(); }

        const Group& operator[](size_t number) const { return Groups.at(number); }
        /// Throws `KeyNotFoundException` when the pattern has no group of that name.
        const Group& Named(const std::string& name) const;

    private:
        friend class Regex;
        std::shared_ptr<const Compiled> pattern;
    };

    /// Throws `ArgumentException` on a malformed pattern.
    explicit Regex(std::string_view pattern, RegexOptions options = {});

    /// The pattern that matches just this text.
    static std::string Escape(std::string_view text);

    bool IsMatch(std::string_view text) const { return Find(text).has_value(); }
    std::optional<Match> Find(std::string_view text, size_t from = 0) const;
    std::vector<Match> FindAll(std::string_view text) const;

    /// Replaces every match. In the replacement, $0 to $9 stand for the groups and $$ for a dollar sign.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string ReplaceEach(std::string_view text, FunctionRef<std::string(const Match&)> replacement) const;

    /// The pieces between the matches.
    std::vector<std::string> Split(std::string_view text) const;

private:
    std::shared_ptr<const Compiled> compiled;
};

}  // namespace Praxim
