#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ranges>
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

/// A sequence that does its work each time it is walked, over its source as it is then. It converts to a vector,
/// which walks it once and keeps that one outcome.
template <class T>
class Deferred {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::const_iterator;

    explicit Deferred(std::function<std::vector<T>()> produce) : produce(std::move(produce)) {}

    /// Starts a new walk.
    iterator begin() const {
        walked = produce();
        return walked.cbegin();
    }
    iterator end() const { return walked.cend(); }

    operator std::vector<T>() const { return produce(); }  // NOLINT(google-explicit-constructor): reads as a copy

private:
    std::function<std::vector<T>()> produce;
    /// What the latest walk is going over.
    mutable std::vector<T> walked;
};

namespace Detail {

/// The source to walk later: a view of an lvalue, the moved value of an rvalue, and a copy of a sequence that can
/// be walked only once.
template <class Range>
auto Hold(Range&& source) {
    if constexpr (std::ranges::forward_range<Range>) {
        return std::make_shared<decltype(std::views::all(std::forward<Range>(source)))>(
            std::views::all(std::forward<Range>(source)));
    } else {
        return std::make_shared<const std::vector<ElementOf<Range>>>(ToVector(source));
    }
}

}  // namespace Detail

/// A sequence that can be counted is a list: an empty one throws `ArgumentOutOfRangeException`, one of one element
/// gives it without drawing. Of any other sequence, a random element, or the default value when it is empty.
template <std::ranges::input_range Range>
ElementOf<Range> RandomElement(Range&& sequence) {
    if constexpr (std::ranges::sized_range<Range> && std::ranges::forward_range<Range>) {
        if (std::ranges::empty(sequence)) throw ArgumentOutOfRangeException("The sequence is empty");
        return *std::ranges::next(std::ranges::begin(sequence), RandomHelper::RandomIndexFor(sequence));
    } else {
        const auto elements = ToVector(sequence);
        return elements.empty() ? ElementOf<Range>{} : RandomElement(elements);
    }
}

/// That many of the elements, in random order, drawn anew at every walk with the generator, which must outlive the
/// result. Throws `ArgumentOutOfRangeException` at the call for a negative size, and at the walk when the sequence is
/// then shorter than the size.
template <std::ranges::input_range Range>
Deferred<ElementOf<Range>> RandomSubset(Range&& sequence, int subsetSize, Random& generator) {
    if (subsetSize < 0) throw ArgumentOutOfRangeException("subsetSize");
    return Deferred<ElementOf<Range>>([source = Detail::Hold(std::forward<Range>(sequence)), subsetSize, &generator] {
        auto elements = ToVector(*source);
        const int n = static_cast<int>(elements.size());
        if (n < subsetSize) throw ArgumentOutOfRangeException("Subset size must be <= sequence.Count()");
        std::ranges::shuffle(elements, generator);
        elements.resize(subsetSize);
        return elements;
    });
}

/// With the run's shared generator, so that a test can seed it and two shuffles made in the same instant differ.
template <std::ranges::input_range Range>
Deferred<ElementOf<Range>> RandomSubset(Range&& sequence, int subsetSize) {
    return RandomSubset(std::forward<Range>(sequence), subsetSize, RandomHelper::Shared());
}

/// Every element, in an order drawn anew at every walk.
template <std::ranges::input_range Range>
Deferred<ElementOf<Range>> Randomized(Range&& sequence, Random& generator = RandomHelper::Shared()) {
    return Deferred<ElementOf<Range>>([source = Detail::Hold(std::forward<Range>(sequence)), &generator] {
        return std::vector<ElementOf<Range>>(
            RandomSubset(*source, static_cast<int>(std::ranges::distance(*source)), generator));
    });
}

/// The first element of each key, in order, walked anew each time. The callback hears the key of every later element
/// with a key already seen. Keys are told apart by the comparer, an equality test.
template <std::ranges::input_range Range, class Selector, class Callback, class Comparer>
Deferred<ElementOf<Range>> DistinctBy(Range&& source, Selector keySelector, Comparer comparer,
                                      Callback onMultipleKeysDetected) {
    using Key = std::remove_cvref_t<std::invoke_result_t<Selector&, const ElementOf<Range>&>>;
    return Deferred<ElementOf<Range>>(
        [held = Detail::Hold(std::forward<Range>(source)), keySelector, comparer, onMultipleKeysDetected]() mutable {
            std::vector<Key> keys;
            std::vector<ElementOf<Range>> distinct;
            for (auto&& element : *held) {
                auto key = std::invoke(keySelector, element);
                if (std::ranges::none_of(keys, [&](const Key& seen) { return std::invoke(comparer, seen, key); })) {
                    keys.push_back(std::move(key));
                    distinct.push_back(element);
                } else {
                    // The skipped element's own key, which the comparer may tell from the first while it calls them
                    // equal.
                    static_cast<void>(std::invoke(onMultipleKeysDetected, std::invoke(keySelector, element)));
                }
            }
            return distinct;
        });
}

template <std::ranges::input_range Range, class Selector, class Callback = std::identity>
Deferred<ElementOf<Range>> DistinctBy(Range&& source, Selector keySelector, Callback onMultipleKeysDetected = {}) {
    return DistinctBy(std::forward<Range>(source), std::move(keySelector), std::ranges::equal_to{},
                      std::move(onMultipleKeysDetected));
}

/// The distinct elements, in order of first occurrence, that are none of the excluded ones; walked anew each time.
template <std::ranges::input_range Range, std::ranges::input_range Excluded>
    requires std::same_as<std::ranges::range_value_t<Excluded>, ElementOf<Range>> &&
             (!std::equality_comparable_with<ElementOf<Range>, const Excluded&>)
Deferred<ElementOf<Range>> Exclude(Range&& collection, Excluded&& excludedElements) {
    return Deferred<ElementOf<Range>>(
        [held = Detail::Hold(std::forward<Range>(collection)), excluded = ToVector(excludedElements)] {
            std::vector<ElementOf<Range>> kept;
            for (auto&& element : *held) {
                if (std::ranges::find(excluded, element) == excluded.end() &&
                    std::ranges::find(kept, element) == kept.end()) {
                    kept.push_back(element);
                }
            }
            return kept;
        });
}

template <std::ranges::input_range Range>
Deferred<ElementOf<Range>> Exclude(Range&& collection, std::initializer_list<ElementOf<Range>> excludedElements) {
    return Exclude(std::forward<Range>(collection), std::vector<ElementOf<Range>>(excludedElements));
}

/// The set difference against the excluded items, each first made an element through the selector.
template <std::ranges::input_range Range, class Selector, class Item>
    requires std::convertible_to<std::invoke_result_t<Selector&, const Item&>, ElementOf<Range>>
Deferred<ElementOf<Range>> Exclude(Range&& collection, Selector selector,
                                   std::initializer_list<Item> excludedElements) {
    std::vector<ElementOf<Range>> excluded;
    for (const Item& item : excludedElements) excluded.push_back(std::invoke(selector, item));
    return Exclude(std::forward<Range>(collection), std::move(excluded));
}

/// The elements that are instances of `T`, by their run-time class; a null element never is. The sequence is copied
/// at the call and filtered at every walk.
template <class T, std::ranges::input_range Range>
Deferred<ElementOf<Range>> OfType(Range&& sequence) {
    return Deferred<ElementOf<Range>>([copied = ToVector(sequence)] {
        std::vector<ElementOf<Range>> instances;
        for (const auto& element : copied) {
            if (element && dynamic_cast<const T*>(&*element) != nullptr) instances.push_back(element);
        }
        return instances;
    });
}

/// All the sequences one after the other, each element converted to `T`, walked anew each time.
template <class T, std::ranges::input_range... Ranges>
Deferred<T> CastMany(Ranges&&... sequences) {
    return Deferred<T>([... held = Detail::Hold(std::forward<Ranges>(sequences))] {
        std::vector<T> all;
        (..., [&](const auto& source) {
            for (auto&& element : *source) all.push_back(static_cast<T>(element));
        }(held));
        return all;
    });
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

/// The first of the elements with the greatest key under the comparer, a "less than" test. Throws
/// `InvalidOperationException` for an empty sequence.
template <std::ranges::forward_range Range, class Selector, class Comparer = std::ranges::less>
ElementOf<Range> MaxBy(Range&& source, Selector selector, Comparer comparer = {}) {
    return Detail::BestBy(
        source, selector, [&](const auto& key, const auto& best) { return std::invoke(comparer, best, key); },
        "Sequence contains no elements");
}

/// The first of the elements with the smallest key under the comparer, a "less than" test. Throws
/// `InvalidOperationException` for an empty sequence.
template <std::ranges::forward_range Range, class Selector, class Comparer = std::ranges::less>
ElementOf<Range> MinBy(Range&& source, Selector selector, Comparer comparer = {}) {
    return Detail::BestBy(
        source, selector, [&](const auto& key, const auto& best) { return std::invoke(comparer, key, best); },
        "Sequence was empty");
}

}  // namespace Praxim::MoreEnumerable
