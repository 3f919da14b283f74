#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace Praxim {

enum class CssUnit { Number, Percentage, Pixel, Point, Em, Dimension, Ident, String };

/// A declaration's value: a colour notation, one primitive, or anything else, of which only the text is kept.
struct CssTerm {
    std::string Text;
    std::optional<Praxim::Color> Color;
    /// Set for a primitive.
    std::optional<CssUnit> Unit;
    /// Set for a numeric primitive.
    std::optional<float> Number;
};

struct CssDeclaration {
    std::string ToString() const { return Name + ":" + Term.Text; }

    /// In lower case.
    std::string Name;
    CssTerm Term;
};

/// A selector as it was written.
struct CssSelector {
    enum class Form {
        Simple,    ///< One item: `Text`, `.primary`, `#title`, `*`, `:hover`, `[lang]`.
        Compound,  ///< Simple selectors written together.
        Complex,   ///< Simple and compound selectors joined by combinators.
        List,      ///< Any of the others, joined by commas.
    };

    Form Kind = Form::Simple;
    std::string Text;
    std::vector<CssSelector> Members;
    /// For a member of a complex selector but the last: the character of the combinator that follows it.
    char Combinator = 0;
};

struct StyleRule {
    CssSelector Selector;
    std::vector<CssDeclaration> Declarations;
};

struct StyleSheet {
    /// Never fails: a malformed rule or declaration is dropped, as are at-rules, and what surrounds it is kept.
    static StyleSheet Parse(std::string_view text);

    /// This sheet with what it does not say taken from another. A rule whose selector the base has too takes that
    /// rule's place, and inherits the properties that it does not set.
    StyleSheet Over(const StyleSheet& base) const;

    /// The top-level style rules, in the order written.
    std::vector<StyleRule> Rules;
};

}  // namespace Praxim
