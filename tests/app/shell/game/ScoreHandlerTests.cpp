/*
 * Checks how answers become points, bonuses, combos and counts, in the new and the legacy score
 * system. A test builds a game with Play, then publishes a question's start and a score event for
 * it, and reads the result from the handler. Time is advanced by hand between the two events,
 * which makes the time bonuses predictable. The handler is one shared instance whose totals add up
 * over the answers of a test, while the fixture records the combo messages that arrive on the bus.
 */
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/game/ComboMessage.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/QuizGame.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/play/MinigameEvent.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

/// As the sample has them.
constexpr auto Definitions = R"([
    {"name": "Minigame.Default.Correct", "category": "Minigame", "value": 100},
    {"name": "Minigame.Default.Incorrect", "category": "Minigame", "value": -25},
    {"name": "Minigame.Ranking.Correct", "category": "Minigame", "value": 50},
    {"name": "Minigame.Ranking.Incorrect", "category": "Minigame", "value": -10},
    {"name": "TimeBonus", "category": "Bonus", "value": 20},
    {"name": "ComboBonus", "category": "Bonus", "value": 50}
])";

/// Scores answers of a game without a playthrough: its scenario has no token.
class ScoreHandlerTest : public GameEngineTest {
protected:
    void SetUp() override {
        GameEngineTest::SetUp();
        Configure(ScoreSystem::New);
        EXPECT_TRUE(ScoringDefinition::Initialize(Definitions).IsResolved());
        EventBus::Subscribe<ComboMessage>(Detached([this](ComboMessage& message) {
            combos.push_back({message.ComboCount, message.LastFailed, message.Reset});
        }));
    }

    // The doubled braces are how fmt writes a literal brace, and the system goes in as its integer
    // value. A test may call this again in the middle of a game: the next score lookup follows the
    // new system.
    static void Configure(ScoreSystem system, const std::string& features = "") {
        PraximConfig::InitConfig(fmt::format(R"({{"score_system": {}, "has_time_bonus": true, "features": [{}]}})",
                                             static_cast<int>(system), features));
    }

    /// A game of that many true/false questions.
    Ref<QuizGame> Play(int questions, bool disableScoring = false) {
        // Kept in a member so that a test can still change the scenario's switches after the game
        // has taken it.
        scenario = std::make_shared<Scenario>();
        scenario->DisableScoring = disableScoring;
        const Ref<QuizGame> game = Add<QuizGame>("Game");
        EXPECT_TRUE(game->SetScenario(scenario));
        // The definitions name no true/false kind, so these questions score by the default
        // entries, 100 and -25.
        for (int i = 0; i < questions; ++i) game->AddMinigame(std::make_shared<TrueFalseMinigameElement>());
        return game;
    }

    /// The next question, answered after that many seconds.
    void Answer(QuizGame& game, bool correct, float seconds = 0.5f) {
        // The start has to come first: it makes the question current and starts the clock that the
        // time bonus is measured by.
        EventBus::Publish<MinigameEvent::Start>(game.GetNextMinigame());
        StepSeconds(seconds);
        Handler().GetScoringDefinition(correct);
        // The fourth argument says that a question was answered. With false the points still
        // count, but neither the number of questions nor the time bonus moves.
        EventBus::Publish<PraximScoreEventMessage>(Handler().GetScoringDefinition(correct), std::nullopt, correct, true,
                                                   std::nullopt, std::nullopt, std::nullopt);
    }

    static PraximScoreHandler& Handler() { return PraximScoreHandler::Instance(); }

    // Holds the three values of a combo message, with a defaulted comparison so that whole
    // sequences can be compared at once.
    struct Combo {
        int Count;
        bool LastFailed, Reset;
        bool operator==(const Combo&) const = default;
    };
    std::vector<Combo> combos;
    std::shared_ptr<Scenario> scenario;
};

TEST_F(ScoreHandlerTest, ARunOfThreeEarnsOneComboAndStartsAgain) {
    const Ref<QuizGame> game = Play(6);
    for (int i = 0; i < 4; ++i) Answer(*game, true);
    Answer(*game, false);
    Answer(*game, true);
    // The first entry is the reset at the start of the game. Three right answers count 1, 2, 3 and
    // complete a combo, so the fourth begins again at 1. The wrong fifth is reported as 2 with
    // LastFailed set, the place it would have taken, and the sixth starts at 1.
    EXPECT_EQ(combos, (std::vector<Combo>{{0, false, true},
                                          {1, false, false},
                                          {2, false, false},
                                          {3, false, false},
                                          {1, false, false},
                                          {2, true, false},
                                          {1, false, false}}));
    EXPECT_EQ(Handler().ScoreWithoutBonus, 5 * 100 - 25);
    EXPECT_EQ(Handler().TimeBonusScore, 5 * 20);
    EXPECT_EQ(Handler().ComboScore, 50);
    EXPECT_EQ(Handler().NumberOfQuestions, 6);
    EXPECT_EQ(Handler().NumberOfCorrect, 5);
    // Five of six is 83.3, cut to 83.
    EXPECT_EQ(Handler().PercentCorrect(), 83);
    // Guards against a floating-point slip: 0.29 * 100 comes out just below 29 and would be cut to
    // 28.
    EXPECT_EQ(PraximScoreHandler::Percent(29, 100), 29);
    EXPECT_EQ(Handler().TotalScore(), 475 + 100 + 50);
}

TEST_F(ScoreHandlerTest, AScenarioWithoutCombosNeitherCountsNorBreaksOne) {
    const Ref<QuizGame> game = Play(3);
    // Set after the game was given the scenario, and it still takes effect because both hold the
    // same object.
    scenario->DisableComboBonus = true;
    for (const bool correct : {true, false, true}) Answer(*game, correct);
    EXPECT_EQ(combos, (std::vector<Combo>{{0, false, true}})) << "a right answer shows no broken combo";
    EXPECT_EQ(Handler().ComboScore, 0);
    EXPECT_EQ(Handler().NumberOfCorrect, 2);
}

// ComboScore is a running total, so each answer's own bonus is the difference before and after it.
// The run does not start again at three here: the 3rd, 5th, 7th and 10th right answers pay, and
// the 11th pays nothing.
TEST_F(ScoreHandlerTest, TheLegacyCombosGrowToTenAndTheQuickAnswerBonusFallsBySteps) {
    Configure(ScoreSystem::Legacy);
    const Ref<QuizGame> game = Play(11);
    std::vector<int> bonuses;
    for (int i = 0; i < 11; ++i) {
        const int before = Handler().ComboScore;
        Answer(*game, true);
        bonuses.push_back(Handler().ComboScore - before);
    }
    EXPECT_EQ(bonuses, (std::vector<int>{0, 0, 300, 0, 500, 0, 750, 0, 0, 1000, 0}));

    // Each limit belongs to the lower step: 5.9 seconds still gives 20, but exactly 6 gives 10.
    for (const auto& [seconds, bonus] :
         {std::pair{5.9f, 20}, {6.0f, 10}, {10.9f, 10}, {11.0f, 5}, {19.9f, 5}, {20.0f, 0}}) {
        EXPECT_EQ(PraximScoreHandler::LegacyTimeBonus(seconds, false), bonus) << seconds;
    }
    // With the second argument true the bonus no longer follows the steps: 7.5 seconds gives 13,
    // where the steps give 10.
    EXPECT_EQ(PraximScoreHandler::LegacyTimeBonus(7.5f, true), 13);
}

TEST_F(ScoreHandlerTest, OnlyAnAnsweredQuestionEarnsABonus) {
    const Ref<QuizGame> game = Play(2);
    EventBus::Publish<MinigameEvent::Start>(game->GetNextMinigame());
    StepSeconds(2);
    EventBus::Publish<PraximScoreEventMessage>(Handler().GetScoringDefinition(true), std::nullopt, true, false,
                                               std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(Handler().ScoreWithoutBonus, 100);
    EXPECT_EQ(Handler().TimeBonusScore, 0);
    EXPECT_EQ(Handler().NumberOfQuestions, 0);
    // The clock of the bonus still runs from the question's start: 3.5 s in, a true/false answer earns 7 of 20.
    StepSeconds(1.5);
    // This time the question counts as answered, so the 0 in the last argument is what keeps the
    // bonus away. With no value there, the clock would have given 7.
    EventBus::Publish<PraximScoreEventMessage>(Handler().GetScoringDefinition(true), std::nullopt, true, true,
                                               std::nullopt, std::nullopt, 0);
    EXPECT_EQ(Handler().TimeBonusScore, 0);
}

TEST_F(ScoreHandlerTest, TheDefinitionComesFromTheQuestionTheKindOrTheBuiltInDefault) {
    // Starts without questions so that the ranking question added next is the first one the game
    // hands out.
    const Ref<QuizGame> game = Play(0);
    auto element = std::make_shared<RankingMinigameElement>();
    game->AddMinigame(element);
    EventBus::Publish<MinigameEvent::Start>(game->GetNextMinigame());
    EXPECT_EQ(Handler().GetScoringDefinition(true).Value(), 50);
    EXPECT_EQ(Handler().GetScoringDefinition(false).Value(), -10);

    // Replaces the whole table by one that has neither ranking nor default entries. The ranking
    // question is still current, so the values below can only be the built-in ones of each score
    // system.
    EXPECT_TRUE(ScoringDefinition::Initialize(R"([{"name": "Other", "category": "None", "value": 5}])").IsResolved());
    Configure(ScoreSystem::Legacy);
    EXPECT_EQ(Handler().GetScoringDefinition(true).Value(), 20);
    EXPECT_EQ(Handler().GetScoringDefinition(false).Value(), -10);
    Configure(ScoreSystem::New);
    EXPECT_EQ(Handler().GetScoringDefinition(true).Id(), "Minigame.Default.Correct");
    EXPECT_EQ(Handler().GetScoringDefinition(false).Value(), -25);
}

TEST_F(ScoreHandlerTest, AScenarioWithoutScoringCountsButScoresNothing) {
    const Ref<QuizGame> game = Play(3, true);
    Answer(*game, true);
    Answer(*game, false);
    Answer(*game, true);
    EXPECT_EQ(Handler().NumberOfQuestions, 3);
    EXPECT_EQ(Handler().NumberOfCorrect, 2);
    // The total includes the time and combo bonuses, so 0 also shows that the two quick right
    // answers earned no bonus.
    EXPECT_EQ(Handler().TotalScore(), 0);
    EXPECT_FALSE(Handler().ShowScore());
}

}  // namespace
}  // namespace Praxim
