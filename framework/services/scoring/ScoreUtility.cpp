/*
 * Converts between percentages, scores and stars through one ascending table, where a rating is
 * the number of thresholds reached.
 */
#include "framework/services/scoring/ScoreUtility.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Praxim::ScoreUtility {
namespace {

constexpr std::array RequiredPercentages{1, 25, 50, 80, 100};

}  // namespace

int StarsFromPercentage(int percentage) {
    // 79 has passed 1, 25 and 50, so it gives 3; 80 itself counts as reached and gives 4.
    return static_cast<int>(std::ranges::upper_bound(RequiredPercentages, percentage) - RequiredPercentages.begin());
}

int PercentageRequiredForStars(int stars) {
    return stars >= 1 && stars <= std::ssize(RequiredPercentages) ? RequiredPercentages[stars - 1] : 0;
}

int StarsFromScoreAndMaxStarsThresholdScore(int achieved, int fullStarsScore) {
    if (fullStarsScore <= 0) return 0;
    const float share = static_cast<float>(achieved) / static_cast<float>(fullStarsScore);
    // Rounds before rating: 199 of 400 is 49.75, which becomes 50 and earns 3 stars.
    return StarsFromPercentage(static_cast<int>(std::nearbyint(std::clamp(share, 0.0f, 1.0f) * 100)));
}

}  // namespace Praxim::ScoreUtility
