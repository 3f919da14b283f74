/*
 * Builds the score message of one answer and works out whether it is shown as a gain or a loss.
 * The sound and polarity overrides are not constructor parameters: a publisher sets them on the
 * message before sending it, as QuestionPanel::PublishPick does with the sound.
 */
#include "app/questions/panels/PraximScoreEventMessage.h"

namespace Praxim {

PraximScoreEventMessage::PraximScoreEventMessage(std::optional<ScoringDefinition> definition,
                                                 std::optional<EventLocation> location, bool isCorrect,
                                                 bool countsTowardsPercentage,
                                                 std::optional<std::vector<std::string>> answers,
                                                 std::optional<float> overrideTimeBonusDuration,
                                                 std::optional<int> overrideTimeBonus)
    : ScoreEventMessage(std::move(definition), {}, std::move(location)),
      CountsTowardsPercentage(countsTowardsPercentage),
      IsCorrect(isCorrect),
      Answers(std::move(answers)),
      OverrideTimeBonusDuration(overrideTimeBonusDuration),
      OverrideTimeBonus(overrideTimeBonus) {}

ScorePolarity PraximScoreEventMessage::Polarity() const {
    // The override wins even against the sign: a score of -5 with Neutral set is shown as Neutral.
    if (OverrideScorePolarity) return *OverrideScorePolarity;
    if (Score() > 0) return ScorePolarity::Positive;
    if (Score() < 0) return ScorePolarity::Negative;
    return ScorePolarity::Neutral;
}

}  // namespace Praxim
