#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/minigames/play/MinigameEvent.h"
#include "framework/services/scoring/ScoringDefinition.h"

namespace Praxim {

enum class ScorePolarity;

enum class ScoreType;

struct CompetenceAnswer;
class MinigameElementBase;
class PraximScoreEventMessage;
class QuizGame;

enum class MinigameTypes {
    None,
    MultipleChoiceText,
    MultipleChoiceImage,
    ImageCarousel,
    Ranking,
    UserInput,
    CodeInput,
    Dialogue,
    Hotspot,
    TrueFalse,
    Info,
    ChoiceChain,
    BubblesText,
    BubblesImage,
    Swipe,
    Connect,
};

/// Scores every answer of the running quiz game: the base score, the quick-answer bonus and the combo bonus, with
/// their sounds and banners. The totals of the last game stay readable after it ends, for the result page and the
/// game's report to the backend.
class PraximScoreHandler final : public Highlander<PraximScoreHandler> {
public:
    static void Describe(TypeBuilder<PraximScoreHandler>& type);

    /// Used when the module has no definition "TimeBonus".
    static constexpr int TimeBonusBase = 20;

    bool IsTransient() const override { return false; }

    /// What an answer earns: the first definition of fitting sign that the answer, the question, the scenario's
    /// container, the kind or the module gives; else a built-in one.
    ScoringDefinition GetScoringDefinition(bool correct, const CompetenceAnswer* answer = nullptr) const;
    static MinigameTypes GetMinigameType(const MinigameElementBase* element);
    /// How a dialog reply that its author coloured is shown: green positive, yellow neutral, red negative, any other
    /// colour none.
    static ScorePolarity GetScorePolarity(std::string_view color);
    /// The quick-answer bonus of the legacy score system for an answer after that many seconds.
    static int LegacyTimeBonus(float seconds, bool continuous);

    /// Starts the tally of a new game.
    void SetGame(QuizGame& game);
    void StartMinigame(std::shared_ptr<MinigameElementBase> element);

    /// The score in the top bar, to which popups and banners add their points as they arrive.
    int CurrentScore() const { return currentScore; }
    /// Also what the top bar shows.
    void SetCurrentScore(int value);
    bool ShowScore() const { return showScore; }
    float CurrentTimeBonusStart() const { return currentTimeBonusStart; }

    int TotalScore() const { return ScoreWithoutBonus + TimeBonusScore + ComboScore; }
    /// Truncated; 0 while no question was counted.
    int PercentCorrect() const;
    static int Percent(int correct, int questions);

    int ScoreWithoutBonus = 0;
    int TimeBonusScore = 0;
    int ComboScore = 0;
    int NumberOfQuestions = 0;
    int NumberOfCorrect = 0;

private:
    void OnAwake() override;
    void OnScore(PraximScoreEventMessage& message);
    void OnMinigameStart(MinigameEvent::Start& message);
    void AddTimeBonus(const PraximScoreEventMessage& message, float now);
    void AddCombo();
    void BreakCombo();
    void ShowBanner(const std::string& text, int score, const std::string& sound);
    /// Seconds since the current question started, for duel records and analytics.
    float AnswerSeconds() const;
    /// In a duel, the current record keeps every score of the question on screen.
    void RecordDuelScore(int score, ScoreType type) const;

    IntObservable currentScore{this, "CurrentScore"};
    BoolObservable showScore{this, "ShowScore"};
    Ref<QuizGame> currentGame;
    std::shared_ptr<MinigameElementBase> currentMinigame;
    float startTime = 0;
    float currentTimeBonusStart = 0;
    int currentComboCount = 0;
};

}  // namespace Praxim
