#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Praxim {

struct CssToken {
    enum class Kind {
        Ident,
        Function,
        AtKeyword,
        Hash,
        String,
        Url,
        /// A string that a line break cut short, or a malformed address.
        Bad,
        Number,
        Percentage,
        Dimension,
        WhiteSpace,
        /// "<!--" or "-->".
        HtmlComment,
        /// Any other single character, brackets and separators included.
        Delimiter,
    };

    bool Is(char delimiter) const { return kind == Kind::Delimiter && source.front() == delimiter; }

    Kind kind = Kind::Delimiter;
    /// As it was written; a view of the tokenised text.
    std::string_view source;
    /// A name, a string or a unit, with its escapes resolved.
    std::string value;
    double number = 0;
};

/// Cuts a style sheet into the tokens of CSS Syntax Level 3, dropping its comments. It accepts any bytes.
std::vector<CssToken> TokenizeCss(std::string_view text);

}  // namespace Praxim
