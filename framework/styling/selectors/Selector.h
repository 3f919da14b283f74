#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/styling/css/StyleSheet.h"

namespace Praxim {

class HierarchyElement;

enum class SelectorType { Unknown, Wildcard, Type, Class, PseudoClass, RecursivePseudoClass, Id };

/// Each value is the combinator's character.
enum class SelectorCombinator : uint16_t {
    None = 0,
    Descendent = ' ',
    AdjacentSibling = '+',
    Child = '>',
    Sibling = '~',
};

namespace SelectorCombinatorUtil {

/// Always gives the character's code, and says whether that is a combinator matching knows.
bool TryFromChar(char character, SelectorCombinator& combinator);
/// The combinator as written; nothing for `None`. Throws for a value that is none of them.
std::string Stringify(SelectorCombinator combinator);

}  // namespace SelectorCombinatorUtil

struct SelectorPart {
    /// Empty when the text has none.
    static std::vector<SelectorPart> ExtractParts(std::string_view selector);

    /// The name without its prefix.
    std::string Value;
    SelectorType Type = SelectorType::Unknown;

    /// "[.primary]" and the like, for logs. Throws for a recursive pseudo-class, which is never kept.
    std::string ToString() const;

    auto operator<=>(const SelectorPart&) const = default;
};

/// The tests that one element must pass, and how it stands to the element that follows in the chain.
struct Selector {
    bool Matches(HierarchyElement& element) const;
    /// Empty without parts.
    const SelectorPart& LastPart() const { return Parts.back(); }
    /// The parts joined by ", ", after the combinator.
    std::string ToString() const;

    SelectorCombinator FollowingCombinator = SelectorCombinator::None;
    std::vector<SelectorPart> Parts;

    auto operator<=>(const Selector&) const = default;
};

/// A style rule, ready to be matched. A comma list becomes one chain, so an element must match all of its members.
struct CompoundSelector {
    /// What cannot be matched is logged and left out of the chain.
    explicit CompoundSelector(const StyleRule& rule);

    const std::string& ToString() const { return SelectorString; }

    int Specificity = 0;
    std::string SelectorString;
    /// In the order written.
    std::vector<Selector> Selectors;
    std::vector<CssDeclaration> StyleProperties;
};

namespace CssUtil {

/// 100 for each id, 10 for each class and 1 for each other item but the wildcard.
int CalculateSpecificity(const CssSelector& selector);

}  // namespace CssUtil
}  // namespace Praxim
