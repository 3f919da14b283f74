#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "framework/foundation/collections/RandomHelper.h"

namespace Praxim {

/// Draws elements with chances in proportion to their weights. An element may have several entries.
template <class T>
class WeightedSelector {
public:
    WeightedSelector& With(T element, float weight) {
        weightedElements.push_back({std::move(element), weight});
        return *this;
    }

    WeightedSelector& WithEach(const std::vector<T>& elements, float weight) {
        for (const T& element : elements) With(element, weight);
        return *this;
    }

    int Count() const { return static_cast<int>(weightedElements.size()); }

    float TotalWeight() const {
        float total = 0;
        for (const Entry& entry : weightedElements) total += entry.weight;
        return total;
    }

    /// A lone entry is chosen whatever its weight. Otherwise nothing is, when no entry has a weight.
    std::optional<T> Select() const {
        if (Count() == 1) return weightedElements.front().element;
        float draw = RandomHelper::Shared().Range(0.0f, TotalWeight());
        std::optional<T> chosen;
        for (const Entry& entry : weightedElements) {
            if (entry.weight < 1e-6f) continue;
            chosen = entry.element;
            if (draw < entry.weight) break;
            draw -= entry.weight;
        }
        return chosen;
    }

    std::optional<T> SelectWithout(const std::vector<T>& excluded) const { return Filter(excluded, false).Select(); }

    WeightedSelector RestrictSelectionTo(const std::vector<T>& restrictedTo) const {
        WeightedSelector restricted = Filter(restrictedTo, true);
        if (restricted.Count() == 0) Logger::Warning("None...");
        return restricted;
    }

    /// Its entries take the new weight and move to the end, which changes the stretch of a draw that each owns.
    void ModifyWeight(const T& element, float newWeighting) {
        const auto moved = std::ranges::stable_partition(
            weightedElements, [&](const Entry& entry) { return !(entry.element == element); });
        for (Entry& entry : moved) entry.weight = newWeighting;
    }

private:
    struct Entry {
        T element;
        float weight;
    };

    WeightedSelector Filter(const std::vector<T>& listed, bool keepListed) const {
        WeightedSelector kept = *this;
        std::erase_if(kept.weightedElements, [&](const Entry& entry) {
            return (std::ranges::find(listed, entry.element) != listed.end()) != keepListed;
        });
        return kept;
    }

    std::vector<Entry> weightedElements;
};

}  // namespace Praxim
