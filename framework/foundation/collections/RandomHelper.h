#pragma once

#include <iterator>
#include <ranges>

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

}  // namespace Praxim::RandomHelper
