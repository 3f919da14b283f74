/*
 * Parses CSS text into rules of a selector and its declarations, and layers one sheet over
 * another. Parsing works on spans over one token array: each Take function cuts a piece off the
 * front of the span it is given and moves that span on, always treating a bracketed block as a
 * unit. The readers of selectors, declarations and terms are built on these. A part that cannot be
 * read is dropped alone, and parsing goes on behind it.
 */
#include "framework/styling/css/StyleSheet.h"

#include <algorithm>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Strings.h"
#include "framework/styling/css/CssTokenizer.h"

namespace Praxim {
namespace {

using Kind = CssToken::Kind;
using Tokens = std::span<const CssToken>;

/// Longer selectors are dropped, which bounds the depth of the selector tree.
constexpr size_t MostSelectorTokens = 256;

// A function token already contains its opening bracket, so it needs a closer too. A null
// character means that the token opens nothing.
char Closer(const CssToken& token) {
    if (token.kind == Kind::Function || token.Is('(')) return ')';
    return token.Is('[') ? ']' : token.Is('{') ? '}' : '\0';
}

/// Takes one token off the front or, when that opens a block, the whole block. The end closes every open block.
Tokens TakeValue(Tokens& tokens) {
    // A stack of the closers still awaited. For "(a[b])c" it grows to ")]", empties again at the
    // last bracket, and leaves "c" in the span. A closer that does not match the top is an
    // ordinary token inside the block.
    std::string open;
    size_t count = 0;
    while (count < tokens.size() && (count == 0 || !open.empty())) {
        const CssToken& token = tokens[count++];
        if (!open.empty() && token.Is(open.back())) {
            open.pop_back();
        } else if (const char closer = Closer(token)) {
            open += closer;
        }
    }
    // The new span is computed before the exchange, which returns the old one to cut the taken
    // part from.
    return std::exchange(tokens, tokens.subspan(count)).first(count);
}

/// Takes what comes before the first of the delimiters that stands outside every block.
Tokens TakeUntil(Tokens& tokens, std::string_view delimiters) {
    const Tokens all = tokens;
    while (!tokens.empty() && std::ranges::none_of(delimiters, [&](char each) { return tokens.front().Is(each); })) {
        TakeValue(tokens);
    }
    // The delimiter itself stays at the front for the caller. When there is none, everything is
    // taken and the span ends empty.
    return all.first(all.size() - tokens.size());
}

bool Take(Tokens& tokens, char delimiter) {
    if (tokens.empty() || !tokens.front().Is(delimiter)) return false;
    tokens = tokens.subspan(1);
    return true;
}

Tokens Trimmed(Tokens tokens) {
    while (!tokens.empty() && tokens.front().kind == Kind::WhiteSpace) tokens = tokens.subspan(1);
    while (!tokens.empty() && tokens.back().kind == Kind::WhiteSpace) tokens = tokens.first(tokens.size() - 1);
    return tokens;
}

std::string SourceOf(Tokens tokens) {
    std::string text;
    for (const CssToken& token : tokens) text += token.source;
    return text;
}

/// One member stands for itself.
CssSelector Join(CssSelector::Form form, std::vector<CssSelector> members) {
    if (members.size() == 1) return std::move(members.front());
    // The text is rebuilt in a uniform way, so "a > b , c" becomes "a>b,c". Over finds equal
    // selectors by this text, so spacing must not leak into it.
    CssSelector joined{form};
    for (const CssSelector& member : members) {
        if (form == CssSelector::Form::List && !joined.Text.empty()) joined.Text += ',';
        joined.Text += member.Text;
        if (member.Combinator) joined.Text += member.Combinator;
    }
    joined.Members = std::move(members);
    return joined;
}

/// Takes the text of one simple selector; nothing when none begins here.
std::optional<std::string> TakeSimpleSelector(Tokens& tokens) {
    // Works on a copy and moves the caller's span only on success, so a combinator that is found
    // instead is still there to be read.
    Tokens rest = tokens;
    std::string prefix = Take(rest, '.') ? "." : "";
    while (prefix != "." && prefix != "::" && Take(rest, ':')) prefix += ':';
    if (rest.empty()) return std::nullopt;

    const CssToken& first = rest.front();
    // A hash counts only without a prefix, since ".#a" is no selector.
    const bool isNamed = first.kind == Kind::Ident || (prefix.empty() && first.kind == Kind::Hash);
    const bool isBlock =
        prefix.empty() ? first.Is('[') || first.Is('*') : prefix != "." && first.kind == Kind::Function;
    if (!isNamed && !isBlock) return std::nullopt;
    const Tokens item = TakeValue(rest);
    tokens = rest;
    // Names are taken with their escapes resolved, while a block such as "[type=x]" or ":not(.a)"
    // keeps its source. The "#" is put back because the token's value lacks it.
    return prefix + (first.kind == Kind::Hash ? "#" : "") + (isNamed ? first.value : SourceOf(item));
}

std::optional<CssSelector> ReadComplexSelector(Tokens tokens) {
    std::vector<CssSelector> members;
    while (true) {
        std::vector<CssSelector> items;
        while (auto text = TakeSimpleSelector(tokens)) items.push_back({.Text = std::move(*text)});
        if (items.empty()) return std::nullopt;
        CssSelector& member = members.emplace_back(Join(CssSelector::Form::Compound, std::move(items)));
        if (tokens.empty()) return Join(CssSelector::Form::Complex, std::move(members));

        // White space is only a provisional combinator. In "a > b" it is set first and then
        // replaced by ">"; in "a b" it remains.
        if (tokens.front().kind == Kind::WhiteSpace) member.Combinator = ' ';
        tokens = Trimmed(tokens);
        for (const char combinator : {'>', '+', '~', '|'}) {
            // A space or nothing may be replaced, but a real combinator may not. A second one, as
            // in "a > > b", stays in the span and makes the next round fail.
            if (member.Combinator <= ' ' && Take(tokens, combinator)) member.Combinator = combinator;
        }
        if (!member.Combinator) return std::nullopt;
        tokens = Trimmed(tokens);
    }
}

std::optional<CssSelector> ReadSelector(Tokens tokens) {
    if (tokens.size() > MostSelectorTokens) return std::nullopt;
    std::vector<CssSelector> members;
    do {
        std::optional<CssSelector> member = ReadComplexSelector(Trimmed(TakeUntil(tokens, ",")));
        // One bad member rejects the whole list, and so does a trailing comma, which leaves an
        // empty last member.
        if (!member) return std::nullopt;
        members.push_back(std::move(*member));
    } while (Take(tokens, ','));
    return Join(CssSelector::Form::List, std::move(members));
}

/// The colour of `rgb(...)` or `rgba(...)`.
std::optional<Color> ReadColorFunction(Tokens tokens) {
    const std::string name = Strings::ToLowerAscii(tokens.front().value);
    if (name != "rgb" && name != "rgba") return std::nullopt;
    std::vector<float> channels;
    for (const CssToken& token : tokens.subspan(1)) {
        if (token.kind == Kind::Number || token.kind == Kind::Percentage) {
            // Percentages are parts of 100, the first three plain numbers parts of 255 and the
            // fourth a part of 1. "rgba(255, 51, 0, 50%)" gives 1, 0.2, 0 and 0.5; values outside
            // the range are clamped.
            const float whole = token.kind == Kind::Percentage ? 100 : channels.size() < 3 ? 255 : 1;
            channels.push_back(Clamp01(static_cast<float>(token.number) / whole));
        } else if (token.kind != Kind::WhiteSpace && !token.Is(',') && !token.Is('/') && !token.Is(')')) {
            return std::nullopt;
        }
    }
    // Without a fourth value the colour is opaque.
    if (channels.size() == 3) channels.push_back(1);
    if (channels.size() != 4) return std::nullopt;
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

CssUnit UnitOf(const CssToken& numeric) {
    // Expects a numeric token; any other kind would pass as a percentage.
    if (numeric.kind != Kind::Dimension) return numeric.kind == Kind::Number ? CssUnit::Number : CssUnit::Percentage;
    const std::string unit = Strings::ToLowerAscii(numeric.value);
    return unit == "px"   ? CssUnit::Pixel
           : unit == "pt" ? CssUnit::Point
           : unit == "em" ? CssUnit::Em
                          : CssUnit::Dimension;
}

CssTerm ReadTerm(Tokens tokens) {
    CssTerm term{SourceOf(tokens)};
    const Tokens value = TakeValue(tokens);
    // Several values, as in "1px solid red", are kept as source text only, with no unit, number or
    // colour read from them.
    if (!tokens.empty()) return term;
    switch (const CssToken& token = value.front(); token.kind) {
        case Kind::Hash: term.Color = Color::FromHtml("#" + token.value); break;
        case Kind::Function: term.Color = ReadColorFunction(value); break;
        // A named colour stays a plain identifier here, with its escapes resolved.
        case Kind::Ident: term = {.Text = token.value, .Unit = CssUnit::Ident}; break;
        case Kind::String: term.Unit = CssUnit::String; break;
        case Kind::Number:
        case Kind::Percentage:
        case Kind::Dimension:
            term.Unit = UnitOf(token);
            term.Number = static_cast<float>(token.number);
            break;
        default: break;
    }
    return term;
}

std::optional<CssDeclaration> ReadDeclaration(Tokens tokens) {
    const Tokens name = Trimmed(TakeUntil(tokens, ":"));
    if (name.size() != 1 || name.front().kind != Kind::Ident || !Take(tokens, ':')) return std::nullopt;
    // "!important" has no meaning here.
    const Tokens value = Trimmed(TakeUntil(tokens, "!"));
    // The tokens lie flat in the span, so a Bad one inside a function is found as well. This also
    // guarantees ReadTerm at least one token.
    if (value.empty() || std::ranges::count(value, Kind::Bad, &CssToken::kind) > 0) return std::nullopt;
    return CssDeclaration{Strings::ToLowerAscii(name.front().value), ReadTerm(value)};
}

std::vector<CssDeclaration> ReadDeclarations(Tokens block) {
    std::vector<CssDeclaration> declarations;
    Take(block, '{');
    // Nested blocks are skipped whole, so this stops at the block's own closing bracket, or at the
    // end if it has none.
    Tokens inside = TakeUntil(block, "}");
    while (!(inside = Trimmed(inside)).empty()) {
        const bool isAtRule = inside.front().kind == Kind::AtKeyword;
        // An at-rule ends with a semicolon or with its block, whichever comes first. It never
        // yields a declaration, as its first token is no identifier.
        if (auto declaration = ReadDeclaration(TakeUntil(inside, isAtRule ? ";{" : ";"))) {
            declarations.push_back(std::move(*declaration));
        }
        // Removes the semicolon or the at-rule's block, so each round makes progress, even on
        // ";;".
        TakeValue(inside);
    }
    return declarations;
}

}  // namespace

StyleSheet StyleSheet::Parse(std::string_view text) {
    const std::vector<CssToken> all = TokenizeCss(text);
    StyleSheet sheet;
    for (Tokens tokens = all; !tokens.empty();) {
        const Kind first = tokens.front().kind;
        if (first == Kind::WhiteSpace || first == Kind::HtmlComment) {
            TakeValue(tokens);
            continue;
        }
        const Tokens prelude = TakeUntil(tokens, first == Kind::AtKeyword ? ";{" : "{");
        // Takes the rule's block, or the semicolon of an at-rule without one. Consuming it before
        // the selector is read lets the next rule start cleanly even if this one is dropped.
        const Tokens block = TakeValue(tokens);
        // At-rules are skipped with all their content. The block is empty when the text ends
        // before an opening bracket.
        if (first == Kind::AtKeyword || block.empty()) continue;
        if (auto selector = ReadSelector(prelude))
            sheet.Rules.push_back({std::move(*selector), ReadDeclarations(block)});
    }
    return sheet;
}

StyleSheet StyleSheet::Over(const StyleSheet& base) const {
    Strings::Map<size_t> basePlaces;
    // If the base repeats a selector, the last of its rules is remembered and takes the changes.
    for (size_t place = 0; const StyleRule& rule : base.Rules) basePlaces[rule.Selector.Text] = place++;

    StyleSheet layered = base;
    for (const StyleRule& rule : Rules) {
        const auto place = basePlaces.find(rule.Selector.Text);
        if (place == basePlaces.end()) {
            // A selector that the base lacks goes behind all base rules.
            layered.Rules.push_back(rule);
            continue;
        }
        std::vector<CssDeclaration> declarations = base.Rules[place->second].Declarations;
        // Base "a{color:red;width:1px}" under "a{color:blue}" becomes "width:1px" and then
        // "color:blue", in the base rule's place. Plain comparison is enough, as the parser has
        // put the names in lower case.
        std::erase_if(declarations, [&](const CssDeclaration& inherited) {
            return std::ranges::count(rule.Declarations, inherited.Name, &CssDeclaration::Name) > 0;
        });
        std::ranges::copy(rule.Declarations, std::back_inserter(declarations));
        layered.Rules[place->second].Declarations = std::move(declarations);
    }
    return layered;
}

}  // namespace Praxim
