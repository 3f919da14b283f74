/*
 * Builds a tree of rules once and then answers which of them apply to an element. The constructor
 * sorts the rules by specificity, `Insert` lays down each chain from its last selector to its
 * first, and the root's children are then filed by class. `GetMatches` collects the candidates
 * among those children, and `Visit` descends from each one while the tests pass. The pointers
 * handed out lead into `nodes`, so they must not outlive the tree.
 */
#include "framework/styling/selectors/SelectorTree.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "framework/styling/cascade/HierarchyElement.h"

namespace Praxim {
namespace {

/// Whether one of the siblings before the subject matches; with `adjacent`, the one just before it.
bool MatchesEarlierSibling(const Selector& selector, const HierarchyElement& subject, bool adjacent) {
    const SceneObject* parent = subject.Object().ParentOrNull();
    // An object without a parent gets position 0, which leaves the loop nothing to do. At position
    // 4 the loop covers 0 to 3, or just 3 with `adjacent`.
    const int position = parent ? subject.Object().SiblingIndex() : 0;
    for (int index = adjacent ? std::max(0, position - 1) : 0; index < position; ++index) {
        const Ref<HierarchyElement> sibling = parent->Child(index).GetComponent<HierarchyElement>();
        if (sibling && selector.Matches(*sibling)) return true;
    }
    return false;
}

}  // namespace

SelectorTree::SelectorTree(const StyleSheet& sheet) {
    std::vector<CompoundSelector> rules(sheet.Rules.begin(), sheet.Rules.end());
    // Stable, so that rules of equal specificity keep the order of the sheet and the later one
    // wins when their selectors are equal.
    std::ranges::stable_sort(rules, {}, &CompoundSelector::Specificity);
    for (CompoundSelector& rule : rules) Insert(std::move(rule));

    for (const size_t place : nodes.front().children) {
        const Selector& selector = nodes[place].selector;
        const auto part = std::ranges::find(selector.Parts, SelectorType::Class, &SelectorPart::Type);
        // Only a selector with `None` is tested on the subject itself, so only there can the
        // subject's classes rule it out. One class is enough for filing: `.a.b` is found through
        // `a`, and `Visit` still tests both.
        const bool needsClass =
            part != selector.Parts.end() && selector.FollowingCombinator == SelectorCombinator::None;
        (needsClass ? subjectsByClass[part->Value] : otherSubjects).push_back(place);
    }
}

void SelectorTree::Insert(CompoundSelector rule) {
    if (rule.Selectors.empty()) return;
    size_t place = 0;
    for (auto selector = rule.Selectors.rbegin(); selector != rule.Selectors.rend(); ++selector) {
        place = Child(place, *selector);
    }
    if (const auto& earlier = nodes[place].rule)
        Logger::Warning("CompoundSelector already set: " + earlier->SelectorString);
    nodes[place].rule = std::move(rule);
}

size_t SelectorTree::Child(size_t parent, const Selector& selector) {
    const auto [entry, isNew] = nodes[parent].childBySelector.emplace(selector, nodes.size());
    // Copied out before `nodes` grows, as growing may move the nodes and the maps inside them.
    const size_t place = entry->second;
    if (isNew) {
        nodes[parent].children.push_back(place);
        nodes.push_back({.selector = selector});
    }
    return place;
}

void SelectorTree::GetMatches(HierarchyElement& subject, std::vector<const CompoundSelector*>& matches) const {
    subject.CheckMatchGeneration();
    std::vector<size_t> candidates = otherSubjects;
    for (const std::string& className : subject.Classes()) {
        const auto found = subjectsByClass.find(className);
        if (found != subjectsByClass.end())
            candidates.insert(candidates.end(), found->second.begin(), found->second.end());
    }
    // Places rise in order of insertion, and sorting restores that order across the joined lists.
    // The result is not purely by specificity: given `.b` (10), `#y` (100) and `#x .b` (110), the
    // last hangs below `.b` and so comes before `#y`.
    std::ranges::sort(candidates);

    HierarchyElement* const self = &subject;
    for (const size_t place : candidates) Visit(nodes[place], subject, {&self, 1}, matches);
}

void SelectorTree::Visit(const SelectorNode& node, HierarchyElement& subject, Elements matched,
                         std::vector<const CompoundSelector*>& matches) const {
    // All that pass go down together: trying them one by one would take exponential time on a hostile sheet.
    std::vector<HierarchyElement*> passed;
    bool passes = false;
    const auto test = [&](HierarchyElement* element) {
        if (!element || !node.selector.Matches(*element)) return;
        passes = true;
        if (!node.children.empty()) passed.push_back(element);
    };
    switch (const SelectorCombinator combinator = node.selector.FollowingCombinator) {
        case SelectorCombinator::None: std::ranges::for_each(matched, test); break;
        // Asks for the subject's parent at whatever depth the node lies, so `.a > .b > .c` needs
        // both `.a` and `.b` on that one parent.
        case SelectorCombinator::Child: test(subject.Parent().Get()); break;
        case SelectorCombinator::Descendent:
            for (Ref<HierarchyElement> above = subject.Parent(); above; above = above->Parent()) test(above.Get());
            break;
        case SelectorCombinator::AdjacentSibling:
        case SelectorCombinator::Sibling:
            passes = MatchesEarlierSibling(node.selector, subject, combinator == SelectorCombinator::AdjacentSibling);
            // The sibling that matched is not handed down; the nodes below get the same elements
            // as this one did.
            passed.assign(matched.begin(), matched.end());
            break;
    }
    if (!passes) return;
    if (node.rule) matches.push_back(&*node.rule);
    for (const size_t child : node.children) Visit(nodes[child], subject, passed, matches);
}

}  // namespace Praxim
