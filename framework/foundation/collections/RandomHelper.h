#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <utility>

#include "engine/core/Random.h"

namespace Praxim::RandomHelper {

/// The run's generator, which a test can seed. Main thread only.
Random& Shared();

/// True once in `p` times.
inline bool ForOneInEvery(int p) {
    return Shared().Range(0, p) == 0;
}

inline bool CoinFlip() {
    return ForOneInEvery(2);
}

/// 0, which is no index, for an empty sequence.
int RandomIndexFor(std::ranges::forward_range auto&& sequence) {
    const int count = static_cast<int>(std::ranges::distance(sequence));
    return count > 1 ? Shared().Range(0, count) : 0;
}

/// One of the candidates; one alone is given without drawing. Throws `ArgumentOutOfRangeException` for none.
template <class T, std::convertible_to<T>... Others>
T SelectRandom(const T& candidate, const Others&... others) {
    if constexpr (sizeof...(others) == 0) {
        return candidate;
    } else {
        const T candidates[]{candidate, T(others)...};
        return candidates[Shared().Range(0, static_cast<int>(std::size(candidates)))];
    }
}

/// The start, then the step applied to each element before, for as long as the walk goes on. Each element is made
/// when the walk reaches it, and every walk starts again from the start.
template <class T, class Step>
class Generated {
public:
    Generated(T start, Step step) : start(std::move(start)), step(std::move(step)) {}

    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        iterator(const Generated* owner, T current) : owner(owner), current(std::move(current)) {}

        const T& operator*() const { return current; }
        iterator& operator++() {
            current = std::invoke(owner->step, current);
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::unreachable_sentinel_t) const { return false; }

    private:
        const Generated* owner;
        T current;
    };

    iterator begin() const { return {this, start}; }
    std::unreachable_sentinel_t end() const { return {}; }

private:
    T start;
    Step step;
};

template <class T, class Step>
Generated<T, Step> Generate(T start, Step step) {
    return {std::move(start), std::move(step)};
}

}  // namespace Praxim::RandomHelper
