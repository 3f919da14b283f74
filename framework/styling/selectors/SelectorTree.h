#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Strings.h"
#include "framework/styling/selectors/Selector.h"

namespace Praxim {

/// The rules of a style sheet, stored from the subject backwards so that chains with a common tail share their tests.
///
/// Style sheets rely on how this differs from a browser: rules apply in the tree's order, in which specificity only
/// decides who came first; every combinator is tested from the subject; an equal selector replaces the earlier rule.
class SelectorTree {
public:
    explicit SelectorTree(const StyleSheet& sheet);

    /// Appends the rules that apply to an element, in the order in which to apply them.
    void GetMatches(HierarchyElement& subject, std::vector<const CompoundSelector*>& matches) const;

    /// The number of nodes below the root.
    size_t Size() const { return nodes.size() - 1; }

private:
    using Elements = std::span<HierarchyElement* const>;

    struct SelectorNode {
        Selector selector;
        std::optional<CompoundSelector> rule;
        /// Places in `nodes`, rising.
        std::vector<size_t> children;
        std::map<Selector, size_t> childBySelector;
    };

    void Insert(CompoundSelector rule);
    size_t Child(size_t parent, const Selector& selector);
    /// `matched` are the elements that passed the node above.
    void Visit(const SelectorNode& node, HierarchyElement& subject, Elements matched,
               std::vector<const CompoundSelector*>& matches) const;

    /// The root comes first.
    std::vector<SelectorNode> nodes{1};
    /// The root's children by a class that the subject must have, so that an element meets only its own rules.
    Strings::Map<std::vector<size_t>> subjectsByClass;
    std::vector<size_t> otherSubjects;
};

}  // namespace Praxim
