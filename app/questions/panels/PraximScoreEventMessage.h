#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/services/scoring/ScoreEventMessage.h"

namespace Praxim {

/// How a score is shown: as a gain, a loss or neither.
enum class ScorePolarity { None, Positive, Negative, Neutral };

/// The points of one answer, which a question panel publishes. The score handler adds them to the game, and only a
/// message that counts towards the percentage stands for an answered question: it alone moves the time bonus, the
/// combo and the analytics.
class PraximScoreEventMessage final : public ScoreEventMessage {
public:
    /// Without a definition the score is 0. Without `answers` no analytics answer is sent.
    PraximScoreEventMessage(std::optional<ScoringDefinition> definition, std::optional<EventLocation> location,
                            bool isCorrect, bool countsTowardsPercentage,
                            std::optional<std::vector<std::string>> answers = {},
                            std::optional<float> overrideTimeBonusDuration = {},
                            std::optional<int> overrideTimeBonus = {});

    /// The override when there is one; else by the sign of the score.
    ScorePolarity Polarity() const;

    bool CountsTowardsPercentage;
    bool IsCorrect;
    /// The ids of the answers picked, for the analytics answer event.
    std::optional<std::vector<std::string>> Answers;
    /// A clip to play in place of "Correct" or "Incorrect".
    std::string OverrideSound;
    bool PlaySound = true;
    std::optional<ScorePolarity> OverrideScorePolarity;
    /// The answer time for the time bonus, in place of the time since the last counted answer.
    std::optional<float> OverrideTimeBonusDuration;
    /// A time bonus that is awarded as it stands.
    std::optional<int> OverrideTimeBonus;
};

}  // namespace Praxim
