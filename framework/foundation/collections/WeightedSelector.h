#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "framework/foundation/collections/RandomHelper.h"

namespace Praxim {

/// Draws elements with chances in proportion to their weights. An element may have several entries. Made by
/// `RandomHelper::WeightedRandomSelector`.
template <class T>
class WeightedSelector {
public:
    WeightedSelector& With(T element, float weight) {
        weightedElements.push_back({weight, std::move(element)});
        totalWeight += weight;
        return *this;
    }

    /// One entry for each element, all with that weight.
    template <std::ranges::input_range Elements>
        requires std::convertible_to<std::ranges::range_reference_t<Elements>, T>
    WeightedSelector& With(Elements&& elements, float weight) {
        for (auto&& element : elements) With(T(element), weight);
        return *this;
    }

    /// Each entry owns a stretch of the draw as long as its weight, in the order they were added. A lone entry is
    /// chosen whatever its weight; nothing is when no entry has a weight.
    std::optional<T> Select() const { return SelectFrom(weightedElements, totalWeight); }

    /// A selection at every step of the walk, which ends when nothing can be selected.
    auto Results() const {
        return std::views::iota(0) | std::views::transform([this](int) { return Select(); }) |
               std::views::take_while([](const std::optional<T>& selected) { return selected.has_value(); }) |
               std::views::transform([](const std::optional<T>& selected) { return *selected; });
    }

    float TotalWeight() const { return totalWeight; }

    /// Entries, repeats included.
    int Count() const { return static_cast<int>(weightedElements.size()); }

    /// A selection among the entries of the other elements; this selector stays as it is.
    template <std::ranges::input_range Excluded>
    std::optional<T> SelectWithout(const Excluded& excluded) const {
        return SelectFrom(Filter(excluded, false), std::nullopt);
    }

    std::optional<T> SelectWithout(std::initializer_list<T> excluded) const {
        return SelectWithout(std::vector<T>(excluded));
    }

    /// A new selector with the entries of those elements alone; this one stays as it is.
    template <std::ranges::input_range RestrictedTo>
    WeightedSelector RestrictSelectionTo(const RestrictedTo& restrictedTo) const {
        WeightedSelector restricted;
        restricted.weightedElements = Filter(restrictedTo, true);
        if (restricted.weightedElements.empty()) Logger::Warning("None...");
        restricted.totalWeight = Sum(restricted.weightedElements);
        return restricted;
    }

    WeightedSelector RestrictSelectionTo(std::initializer_list<T> restrictedTo) const {
        return RestrictSelectionTo(std::vector<T>(restrictedTo));
    }

    /// Its entries take the new weight and move to the end, which changes the stretch of a draw that each owns.
    void ModifyWeight(const T& elem, float newWeighting) {
        const auto moved = std::ranges::stable_partition(weightedElements,
                                                         [&](const Entry& entry) { return !(entry.element == elem); });
        for (Entry& entry : moved) entry.weight = newWeighting;
        totalWeight = Sum(weightedElements);
    }

private:
    struct Entry {
        float weight;
        T element;
    };

    static float Sum(const std::vector<Entry>& entries) {
        float sum = 0;
        for (const Entry& entry : entries) sum += entry.weight;
        return sum;
    }

    /// The draw comes first, so that every selection takes one number from the generator. A draw at the very end of
    /// the total goes to the last entry with a weight, as the stretch it ends, rather than to none.
    static std::optional<T> SelectFrom(const std::vector<Entry>& candidateElements, std::optional<float> total) {
        float draw = RandomHelper::Shared().Range(0.0f, total.value_or(Sum(candidateElements)));
        if (candidateElements.empty()) return std::nullopt;
        if (candidateElements.size() == 1) return candidateElements.front().element;
        std::optional<T> chosen;
        for (const Entry& entry : candidateElements) {
            if (std::abs(entry.weight) < 1e-6f) continue;
            chosen = entry.element;
            if (draw < entry.weight) break;
            draw -= entry.weight;
        }
        return chosen;
    }

    template <class Listed>
    std::vector<Entry> Filter(const Listed& listed, bool keepListed) const {
        std::vector<Entry> kept;
        for (const Entry& entry : weightedElements) {
            if ((std::ranges::find(listed, entry.element) != std::ranges::end(listed)) == keepListed) {
                kept.push_back(entry);
            }
        }
        return kept;
    }

    std::vector<Entry> weightedElements;
    float totalWeight = 0;
};

namespace RandomHelper {

/// A new selector without entries.
template <class T>
WeightedSelector<T> WeightedRandomSelector() {
    return {};
}

}  // namespace RandomHelper
}  // namespace Praxim
