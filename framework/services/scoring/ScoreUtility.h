#pragma once

/// Ratings of 0 to 5 stars.
namespace Praxim::ScoreUtility {

int StarsFromPercentage(int percentage);
/// 0 for anything but 1 to 5 stars.
int PercentageRequiredForStars(int stars);
/// No stars when the score for all five is not positive.
int StarsFromScoreAndMaxStarsThresholdScore(int achieved, int fullStarsScore);

}  // namespace Praxim::ScoreUtility
