#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <set>
#include <type_traits>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/foundation/collections/RandomHelper.h"

/// What `std::ranges` lacks. Most do their work at the call and return values of their own; those that return a view
/// do theirs as it is walked, over the source as it is then, and hold a reference to a source that is not a view.
namespace Praxim::MoreEnumerable {

template <class Range>
using ElementOf = std::ranges::range_value_t<Range>;

/// The elements other than that one, as a view.
template <std::ranges::viewable_range Range, class T>
    requires std::equality_comparable_with<ElementOf<Range>, const T&>
auto Exclude(Range&& collection, T element) {
    return std::views::filter(std::forward<Range>(collection),
                              [element = std::move(element)](const auto& each) { return !(each == element); });
}

/// The elements for which the test fails, as a view.
template <std::ranges::viewable_range Range, class Predicate>
    requires std::predicate<Predicate&, const ElementOf<Range>&>
auto Exclude(Range&& collection, Predicate exclusionSelector) {
    return std::views::filter(std::forward<Range>(collection), std::not_fn(std::move(exclusionSelector)));
}

/// A plain test for null: a destroyed object that a reference still holds counts as present.
template <class T>
bool NotNull(const T& value) {
    return value != nullptr;
}

/// The elements that are not null, as a view.
template <std::ranges::viewable_range Range>
auto Pruned(Range&& sequence) {
    return std::views::filter(std::forward<Range>(sequence), [](const auto& each) { return NotNull(each); });
}

/// What the action throws ends the walk.
template <std::ranges::input_range Range, class Action>
void ForEach(Range&& sequence, Action action) {
    for (auto&& element : sequence) std::invoke(action, element);
}

template <std::ranges::input_range Range>
std::vector<ElementOf<Range>> ToVector(Range&& source) {
    std::vector<ElementOf<Range>> elements;
    for (auto&& element : source) elements.push_back(element);
    return elements;
}

/// -1 when there is none.
template <std::ranges::input_range Range, class Predicate>
int FirstIndexOf(Range&& sequence, Predicate predicate) {
    for (int index = 0; auto&& element : sequence) {
        if (std::invoke(predicate, element)) return index;
        ++index;
    }
    return -1;
}

template <std::ranges::input_range Range, class T>
int IndexOf(Range&& sequence, const T& item) {
    return FirstIndexOf(sequence, [&](const auto& element) { return element == item; });
}

template <std::ranges::input_range Range, class Predicate>
ElementOf<Range> FirstOr(Range&& source, Predicate predicate, ElementOf<Range> alternate) {
    for (auto&& element : source) {
        if (std::invoke(predicate, element)) return element;
    }
    return alternate;
}

template <std::ranges::input_range Range>
ElementOf<Range> FirstOr(Range&& source, ElementOf<Range> alternate) {
    return FirstOr(source, [](const auto&) { return true; }, std::move(alternate));
}

/// Throws `ArgumentOutOfRangeException` for an empty sequence.
template <std::ranges::forward_range Range>
ElementOf<Range> RandomElement(Range&& sequence) {
    if (std::ranges::empty(sequence)) throw ArgumentOutOfRangeException("The sequence is empty");
    return *std::ranges::next(std::ranges::begin(sequence), RandomHelper::RandomIndexFor(sequence));
}

/// Every element, in random order.
template <std::ranges::input_range Range>
std::vector<ElementOf<Range>> Randomized(Range&& sequence, Random& generator = RandomHelper::Shared()) {
    auto elements = ToVector(sequence);
    std::ranges::shuffle(elements, generator);
    return elements;
}

/// That many of the elements, in random order. Throws `ArgumentOutOfRangeException` when there are fewer.
template <std::ranges::input_range Range>
std::vector<ElementOf<Range>> RandomSubset(Range&& sequence, int subsetSize,
                                           Random& generator = RandomHelper::Shared()) {
    if (subsetSize < 0) throw ArgumentOutOfRangeException("subsetSize");
    auto elements = Randomized(sequence, generator);
    if (subsetSize > std::ssize(elements)) throw ArgumentOutOfRangeException("Subset size must be <= sequence.Count()");
    elements.erase(elements.begin() + subsetSize, elements.end());
    return elements;
}

/// The first element of each key. The callback hears the key of every later one.
template <std::ranges::input_range Range, class Selector, class Callback = std::identity>
std::vector<ElementOf<Range>> DistinctBy(Range&& source, Selector keySelector, Callback onMultipleKeysDetected = {}) {
    std::set<std::remove_cvref_t<std::invoke_result_t<Selector, const ElementOf<Range>&>>> keys;
    std::vector<ElementOf<Range>> distinct;
    for (auto&& element : source) {
        if (const auto [key, isNew] = keys.insert(std::invoke(keySelector, element)); isNew) {
            distinct.push_back(element);
        } else {
            // The skipped element's own key, which another comparer than plain equality may tell from the first.
            static_cast<void>(onMultipleKeysDetected(std::invoke(keySelector, element)));
        }
    }
    return distinct;
}

namespace Detail {

/// The first element whose key beats every key before it; the selector runs once per element.
template <class Range, class Selector, class Beats>
ElementOf<Range> BestBy(Range&& source, Selector& selector, Beats beats, const char* whenEmpty) {
    auto element = std::ranges::begin(source);
    const auto end = std::ranges::end(source);
    if (element == end) throw InvalidOperationException(whenEmpty);
    auto best = element;
    auto bestKey = std::invoke(selector, *best);
    while (++element != end) {
        auto key = std::invoke(selector, *element);
        if (beats(key, bestKey)) {
            best = element;
            bestKey = std::move(key);
        }
    }
    return *best;
}

}  // namespace Detail

/// The first of the elements with the greatest key. Throws `InvalidOperationException` for an empty sequence.
template <std::ranges::forward_range Range, class Selector>
ElementOf<Range> MaxBy(Range&& source, Selector selector) {
    return Detail::BestBy(source, selector, std::ranges::greater{}, "Sequence contains no elements");
}

/// The first of the elements with the smallest key. Throws `InvalidOperationException` for an empty sequence.
template <std::ranges::forward_range Range, class Selector>
ElementOf<Range> MinBy(Range&& source, Selector selector) {
    return Detail::BestBy(source, selector, std::ranges::less{}, "Sequence was empty");
}

}  // namespace Praxim::MoreEnumerable
