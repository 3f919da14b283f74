/*
 * Turns a parsed CSS selector into a flat chain of tests and runs those tests on single elements.
 * A `CompoundSelector` walks the written selector with `Visit`, which splits the text of each
 * member into parts and adds them to the chain in the order written. Each link stores the
 * combinator that leads to the next one, so the last link, the subject, has `None`. `Matches`
 * judges one element against one link; following the combinators is left to the caller.
 */
#include "framework/styling/selectors/Selector.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/core/Regex.h"
#include "framework/styling/cascade/HierarchyElement.h"

namespace Praxim {
namespace {

// Turns one regex match into a part and drops the leading `#`, `.` or `:`, so `.primary` becomes
// the class `primary`. The argument of a pseudo-class is asked for before the pseudo-class itself,
// because `:not(.a)` fills both groups and must come out as recursive with the value `.a`. White
// space fills no named group and gives an `Unknown` part.
SelectorPart PartOf(const Regex::Match& match) {
    const auto has = [&](const char* group) { return !match.Named(group).Value.empty(); };
    const std::string& text = match.Value();
    if (has("wildcard")) return {text, SelectorType::Wildcard};
    if (has("id")) return {text.substr(1), SelectorType::Id};
    if (has("class")) return {text.substr(1), SelectorType::Class};
    if (has("param")) return {match.Named("param").Value, SelectorType::RecursivePseudoClass};
    if (has("pseudoclass")) return {text.substr(1), SelectorType::PseudoClass};
    if (has("type")) return {text, SelectorType::Type};
    return {};
}

/// The name of a combinator in the parser's terms.
std::string CombinatorName(char combinator) {
    switch (combinator) {
        case '|': return "Namespace";
        case ' ': return "Descendent";
        case '>': return "Child";
        case '+': return "AdjacentSibling";
        case '~': return "Sibling";
        default: return std::string(1, combinator);
    }
}

/// Adds a simple or a compound selector to a chain, and returns whether it could.
bool Append(const CssSelector& written, std::vector<Selector>& chain,
            SelectorCombinator combinator = SelectorCombinator::None) {
    // One unknown or recursive part rejects the whole selector. Dropping just that part would
    // leave a looser test that matches more elements than was written.
    std::vector<SelectorPart> parts = SelectorPart::ExtractParts(written.Text);
    const auto has = [&](SelectorType type) { return std::ranges::count(parts, type, &SelectorPart::Type) > 0; };
    if (parts.empty()) {
        Logger::Info("Unabled to parse selector: " + written.Text);
    } else if (has(SelectorType::Unknown)) {
        Logger::Error("Unsupported selector detected");
    } else if (has(SelectorType::RecursivePseudoClass)) {
        Logger::Error("Recursive selector detected: " + written.Text);
    } else {
        chain.push_back({combinator, std::move(parts)});
        return true;
    }
    return false;
}

void AppendComplex(const CssSelector& written, std::vector<Selector>& chain) {
    // Stops at the first member that cannot be added; the members before it stay in the chain.
    for (const CssSelector& member : written.Members) {
        const bool simple = member.Kind == CssSelector::Form::Simple,
                   compound = member.Kind == CssSelector::Form::Compound;
        if (compound) Logger::Warning("Unwrapping simple selecter from AggregateSelectorList");
        if (!(simple || compound) || member.Text.empty()) {
            return Logger::Error("Expected simple selector inside complex selector " +
                                 (simple || compound ? member.Text : std::string()));
        }
        // A combinator that matching does not know is kept as its character, so that the chain never matches.
        SelectorCombinator combinator = SelectorCombinator::None;
        // The last member has nothing after it, so its combinator is not read and stays `None`.
        // For `.a > .b` the chain is `.a` with `Child`, then `.b` with `None`.
        if (&member != &written.Members.back() && !SelectorCombinatorUtil::TryFromChar(member.Combinator, combinator))
            Logger::Error("Unsupported selector delimiter: " + CombinatorName(member.Combinator));
        if (!Append(member, chain, combinator))
            return Logger::Error("Unable to parse: " + member.Text + " " + written.Text);
    }
}

void Visit(const CssSelector& written, std::vector<Selector>& chain) {
    switch (written.Kind) {
        case CssSelector::Form::List:
            for (const CssSelector& member : written.Members) Visit(member, chain);
            break;
        case CssSelector::Form::Complex: AppendComplex(written, chain); break;
        case CssSelector::Form::Compound: Logger::Warning("Simple selector wrapped in SelectorList"); [[fallthrough]];
        case CssSelector::Form::Simple: Append(written, chain); break;
    }
}

}  // namespace

std::vector<SelectorPart> SelectorPart::ExtractParts(std::string_view selector) {
    // The order of the alternatives matters: the one for types accepts nearly any first character,
    // so it would take `.primary` whole if the one for classes did not come first.
    // `Button.primary#ok` gives a type, a class and an id.
    static const Regex pattern(R"((?<id>#[-]?\w[\w-]*)|(?<class>\.[\w-]+)|(?<pseudoclass>:[\w-]+(\((?<param>.+)\))?))"
                               R"(|(?<type>[^\-]\w+)|(?<wildcard>\*)|\s+)",
                               {.IgnoreCase = true});
    std::vector<SelectorPart> parts;
    try {
        std::ranges::transform(pattern.FindAll(selector), std::back_inserter(parts), &PartOf);
    } catch (const RegexLimitException&) {
        // Parts found so far are given up as well, and `Append` reports the empty result as a
        // selector that it could not parse.
        return {};
    }
    return parts;
}

std::string SelectorPart::ToString() const {
    // Indexed by the value of `SelectorType`, so the entries must keep the order of the enum. A
    // null entry marks a type that has no written form, and it makes the call throw.
    static constexpr const char* Prefixes[]{nullptr, "*", "", ".", "::", nullptr, "#"};
    const auto index = static_cast<size_t>(Type);
    if (index >= std::size(Prefixes) || !Prefixes[index]) throw ArgumentOutOfRangeException("type");
    return "[" + std::string(Prefixes[index]) + Value + "]";
}

std::string Selector::ToString() const {
    std::string text = SelectorCombinatorUtil::Stringify(FollowingCombinator);
    for (const SelectorPart& part : Parts) text += (&part == &Parts.front() ? "" : ", ") + part.ToString();
    return text;
}

bool SelectorCombinatorUtil::TryFromChar(char character, SelectorCombinator& combinator) {
    // Goes through `unsigned char`, since a negative `char` would otherwise widen to a large
    // 16-bit value.
    combinator = static_cast<SelectorCombinator>(static_cast<unsigned char>(character));
    switch (combinator) {
        case SelectorCombinator::None:
        case SelectorCombinator::Descendent:
        case SelectorCombinator::AdjacentSibling:
        case SelectorCombinator::Child:
        case SelectorCombinator::Sibling: return true;
    }
    return false;
}

std::string SelectorCombinatorUtil::Stringify(SelectorCombinator combinator) {
    SelectorCombinator known{};
    // The narrowing to `char` can turn a wrong value into a known one: 318 becomes 62, which is
    // `>`. Comparing with the original value catches that.
    if (!TryFromChar(static_cast<char>(combinator), known) || known != combinator)
        throw ArgumentOutOfRangeException("combinator: Undefined enum value for type SelectorCombinator");
    return combinator == SelectorCombinator::None ? "" : std::string(1, static_cast<char>(combinator));
}

bool Selector::Matches(HierarchyElement& element) const {
    element.CheckMatchGeneration();
    // The check for parts is needed because `all_of` is true for an empty list. A pseudo-class is
    // kept in the chain but ends in the default case, so a selector that has one matches no
    // element.
    return !Parts.empty() && std::ranges::all_of(Parts, [&](const SelectorPart& part) {
        switch (part.Type) {
            case SelectorType::Wildcard: return true;
            case SelectorType::Type: return element.IsTypeMember(part.Value);
            case SelectorType::Class: return element.IsClassMember(part.Value);
            case SelectorType::Id: return element.HasId(part.Value);
            default: return false;
        }
    });
}

// The specificity comes from the selector as written, so members that `Visit` leaves out of the
// chain still count towards it.
CompoundSelector::CompoundSelector(const StyleRule& rule)
    : Specificity(CssUtil::CalculateSpecificity(rule.Selector)),
      SelectorString(rule.Selector.Text),
      StyleProperties(rule.Declarations) {
    Visit(rule.Selector, Selectors);
}

int CssUtil::CalculateSpecificity(const CssSelector& selector) {
    if (selector.Kind != CssSelector::Form::Simple) {
        // A list adds up its members too, in line with its becoming a single chain: `.a, .b` gives
        // 20.
        int sum = 0;
        for (const CssSelector& member : selector.Members) sum += CalculateSpecificity(member);
        return sum;
    }
    const std::string& text = selector.Text;
    if (text.empty() || text == "*") return 0;
    if (text.front() == '#') return 100;
    if (text.front() == '.') return 10;
    // Text that begins with a type name counts 1 for that name and then its ids and classes, so
    // `Button.primary` gives 1 + 10 = 11.
    return static_cast<int>(1 + 100 * std::ranges::count(text, '#') + 10 * std::ranges::count(text, '.'));
}

}  // namespace Praxim
