/*
 * Plays whole scenarios through QuizGame and checks what reaches the server, what waits in the
 * PlaythroughCache and what the player's progress shows. Start creates a game for a scenario,
 * Answer publishes the events a question panel would send, and Finish ends the game and waits for
 * its report. A play that cannot be reported becomes a record in the queue and is sent later.
 * Server faults and the network state are set at chosen moments, so the order of the calls within
 * a case decides what it tests.
 */
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/game/PraximAnalytics.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/overlays/Prompt.h"
#include "app/startup/PlaythroughCache.h"
#include "engine/net/Network.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/play/MinigameEvent.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The state is fixed to "stopped", so a playthrough that was opened but never closed does not
// match, whatever its numbers.
MATCHER_P4(Stopped, scenario, score, correct, questions, "") {
    return arg.Scenario == scenario && arg.State == "stopped" && arg.Score == score && arg.Correct == correct &&
           arg.Questions == questions;
}

/// Plays scenarios of the sample against the local server, answering as a question panel would.
class QuizGameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SignInWithContent();
    }

    Ref<QuizGame> Start(const std::string& token) {
        const auto scenario = ScenarioData::Data()->GetScenario(token);
        EXPECT_TRUE(scenario) << token;
        const Ref<QuizGame> game = Add<DefaultGame>("Game");
        EXPECT_TRUE(game->SetScenario(scenario));
        return game;
    }

    /// Shows the next question, and answers it.
    static void Answer(QuizGame& game, bool correct) {
        // GetNextMinigame moves the game on by one question, so Answer may be called once for each
        // question of the scenario.
        EventBus::Publish<MinigameEvent::Start>(game.GetNextMinigame());
        PraximScoreHandler& handler = PraximScoreHandler::Instance();
        EventBus::Publish<PraximScoreEventMessage>(handler.GetScoringDefinition(correct), std::nullopt, correct, true);
    }

    static std::vector<PlaythroughRecord> Queue() {
        return PlaythroughCache::Instance().PlayerData().UnresolvedPlaythroughRecords;
    }

    /// Waits until the application has noticed.
    void SetNetwork(Reachability reachability) {
        Network::OverrideReachability(reachability);
        // The change is not noticed at once, so a game started right after the override could
        // still see the old state.
        StepSeconds(1.5);
    }

    void Finish(QuizGame& game, bool completed = true) {
        game.FinishGame(completed);
        // The promise exists once the game has been finished, so it is checked before it is
        // dereferenced.
        ASSERT_TRUE(game.StopPlaythroughPromise());
        EXPECT_TRUE(Settles(*game.StopPlaythroughPromise()));
    }
};

// First day: four questions without a time bonus. Right, right, right, wrong: 3 × 100 − 25, and the combo
// bonus of 50 at the third answer in a row, under the sample's new score system.
TEST_F(QuizGameTest, AFinishedPlayLeavesOneStoppedPlaythroughWithItsScore) {
    const Ref<QuizGame> game = Start("first-day");
    EXPECT_EQ(game->NumQuestions(), 4);
    for (const bool correct : {true, true, true, false}) Answer(*game, correct);
    // All four questions have been handed out, so there is no next one.
    EXPECT_FALSE(game->GetNextMinigame());
    Finish(*game);

    EXPECT_THAT(server.Playthroughs(), ElementsAre(Stopped("first-day", 325, 3, 4)));
    EXPECT_THAT(Queue(), IsEmpty());
    const auto scenario = game->Scenario();
    EXPECT_EQ(scenario->PlayerData.Highscore, 325);
    // Three right answers out of four give 75.
    EXPECT_EQ(scenario->PlayerData.MaxPercentCorrect, 75);

    game->Quit();
    Step();
    EXPECT_FALSE(game);
}

TEST_F(QuizGameTest, APlayThatCannotBeReportedWaitsInTheQueueAndArrivesOnce) {
    const Ref<QuizGame> game = Start("first-day");
    for (const bool correct : {true, true, true, true}) Answer(*game, correct);
    // The server refuses the closing request once. The upload further down sends the same kind of
    // request and gets through.
    server.Fail("PATCH /api/v1/playthroughs", Server::Fault::Error);
    log.Allow("Failed to stop playthrough");
    Finish(*game);
    ASSERT_EQ(Queue().size(), 1U);
    // Four right answers give 4 × 100 and a single combo bonus of 50.
    EXPECT_EQ(Queue()[0].Score, 450);
    // The server knows of the play but not of its end, so the later upload must close this one and
    // not add another.
    EXPECT_THAT(server.Playthroughs(), ElementsAre(testing::Field(&StoredPlaythrough::State, "started")));

    EXPECT_TRUE(Settles(PlaythroughCache::Instance().UploadUnresolvedGames()));
    EXPECT_THAT(server.Playthroughs(), ElementsAre(Stopped("first-day", 450, 4, 4)));
    EXPECT_THAT(Queue(), IsEmpty());
    // The game counted the play on the device when it ended, and the upload does not count it again.
    const ScenarioPlayerData& progress = game->Scenario()->PlayerData;
    EXPECT_EQ(progress.Tries, 1);
    EXPECT_EQ(progress.TotalScore, 450);
    EXPECT_EQ(progress.TotalAnswers, 4);
}

TEST_F(QuizGameTest, AReportConfirmedAfterASignOutLeavesTheQueueOfWhoeverPlayed) {
    const Ref<QuizGame> game = Start("first-day");
    for (const bool correct : {true, true, true, true}) Answer(*game, correct);
    StepSeconds(1);
    // FinishGame is called directly because Finish would wait for the report, and the sign-out has
    // to fall between the two.
    game->FinishGame(true);
    User::Logout();
    ASSERT_TRUE(Settles(*game->StopPlaythroughPromise()));
    EXPECT_THAT(server.Playthroughs(), ElementsAre(Stopped("first-day", 450, 4, 4)));
    SignIn();
    // Had the confirmed record stayed behind, it would appear here after signing in again and be
    // sent a second time.
    EXPECT_THAT(Queue(), IsEmpty());
}

TEST_F(QuizGameTest, AGameBegunOfflineOpensItsPlaythroughAtTheEnd) {
    SetNetwork(Reachability::None);
    const Ref<QuizGame> game = Start("first-day");
    SetNetwork(Reachability::Lan);
    for (const bool correct : {true, false, true, false}) Answer(*game, correct);
    // The game started without a network and does not open a playthrough when the network returns,
    // so nothing is sent before the end.
    EXPECT_THAT(Requests("/playthroughs"), IsEmpty());
    Finish(*game);
    // Two right and two wrong answers give 200 - 50 = 150, and no three in a row means no combo
    // bonus.
    EXPECT_THAT(server.Playthroughs(), ElementsAre(Stopped("first-day", 150, 2, 4)));
}

TEST_F(QuizGameTest, AGamePlayedOfflineIsQueuedWithoutARequest) {
    SetNetwork(Reachability::None);
    const Ref<QuizGame> game = Start("first-day");
    for (const bool correct : {true, true, false, false}) Answer(*game, correct);
    Finish(*game);
    EXPECT_THAT(Requests("/playthroughs"), IsEmpty());
    ASSERT_EQ(Queue().size(), 1U);
    // No server has given this play an id, which is recorded as -1.
    EXPECT_EQ(Queue()[0].Id, -1);
    EXPECT_EQ(Queue()[0].CorrectQuestions, 2);
}

TEST_F(QuizGameTest, AnAbandonedPlayCountsForNothing) {
    const Ref<QuizGame> game = Start("first-day");
    for (const bool correct : {true, true}) Answer(*game, correct);
    Finish(*game, false);
    // The playthrough is still closed and its two questions are counted, but score and right
    // answers are sent as 0.
    EXPECT_THAT(server.Playthroughs(), ElementsAre(Stopped("first-day", 0, 0, 2)));
    EXPECT_EQ(game->Scenario()->PlayerData.Tries, 0);
}

TEST_F(QuizGameTest, PlayingAgainDoesNotChangeWhatTheLastPlayReports) {
    const Ref<QuizGame> first = Start("first-day");
    for (const bool correct : {true, true, true, true}) Answer(*first, correct);
    // With the closing request stalled, the first report is still open while the second game
    // starts and takes a wrong answer.
    server.Fail("PATCH /api/v1/playthroughs", Server::Fault::Stalled);
    first->FinishGame(true);
    // The promise is taken before Quit, because the game that hands it out goes away.
    const Promise reported = first->StopPlaythroughPromise().value();
    first->Quit();
    const Ref<QuizGame> again = Start("first-day");
    Answer(*again, false);
    log.Allow("Failed to stop playthrough");
    RunAheadOfStalls();
    ASSERT_TRUE(Settles(reported, 15));
    ASSERT_EQ(Queue().size(), 1U);
    // The record holds the 450 of the first play, untouched by the wrong answer given in the
    // second.
    EXPECT_EQ(Queue()[0].Score, 450);
    Step();
    EXPECT_FALSE(first);
}

TEST_F(QuizGameTest, AScenarioWithoutQuestionsIsRefusedAndLeavesNoTrace) {
    const auto scenario = ScenarioData::Data()->GetScenario("first-day");
    // The scenario is emptied in the loaded data itself, before the game gets it.
    scenario->Steps.clear();
    int notices = 0;
    EventBus::Subscribe<Prompt>(Detached([&notices](Prompt& prompt) {
        // The comparison adds 1 for the expected notice and 0 for other prompts, and the prompt is
        // then accepted so that nothing waits for a player.
        notices += prompt.Content == "error_scenario_unavailable";
        prompt.Resolve(PromptAnswer::Accept);
    }));
    const Ref<QuizGame> game = Add<DefaultGame>("Game");
    log.Allow("has no questions to play");
    EXPECT_FALSE(game->SetScenario(scenario));
    EXPECT_EQ(notices, 1);
    // Finishing a game that refused its scenario must do nothing: no request and no try counted.
    game->FinishGame(true);
    Step(5);
    EXPECT_THAT(Requests("/playthroughs"), IsEmpty());
    EXPECT_EQ(scenario->PlayerData.Tries, 0);
}

TEST_F(QuizGameTest, InformationPagesAloneCountAsAllCorrect) {
    const Ref<QuizGame> game = Start("safety-pledge");
    EXPECT_EQ(game->GetQuestions(), "pledge");
    Finish(*game);
    EXPECT_EQ(game->Scenario()->PlayerData.MaxPercentCorrect, 100);
    // No question is answered here, yet the page counts as one right of one, with a score of 0.
    // This avoids a share of nothing and gives 100 percent.
    EXPECT_THAT(server.Playthroughs(), ElementsAre(Stopped("safety-pledge", 0, 1, 1)));
}

TEST_F(QuizGameTest, AnalyticsTellOfTheBeginningTheAnswersAndTheEndOfAPlaythrough) {
    // The names are read from the server's own table in the order of arrival.
    const auto events = [this] {
        std::vector<std::string> names;
        for (const auto& row : server.Query("SELECT name FROM events ORDER BY id")) names.push_back(row.Text("name"));
        return names;
    };
    const Ref<QuizGame> game = Start("first-day");
    // Before the playthrough has its ids, an answer is not about any.
    EventBus::Publish<MinigameEvent::Start>(game->GetNextMinigame());
    EventBus::Publish<PraximScoreEventMessage>(PraximScoreHandler::Instance().GetScoringDefinition(true), std::nullopt,
                                               true, true, std::vector<std::string>{"a"});
    // Each event is a request of its own, and nothing waits for one before the next is sent: each is let arrive
    // before the next is made, so that the server numbers them in the order they were made.
    ASSERT_TRUE(StepUntil([&] { return game->PlaythroughId() > 0 && events().size() == 1; }));
    // By now the playthrough has its id, so this second answer is the one that is sent as
    // PraximAnswer.
    EventBus::Publish<MinigameEvent::Start>(game->GetNextMinigame());
    EventBus::Publish<PraximScoreEventMessage>(PraximScoreHandler::Instance().GetScoringDefinition(false), std::nullopt,
                                               false, true, std::vector<std::string>{"b"});
    ASSERT_TRUE(StepUntil([&] { return events().size() == 2; }));
    Finish(*game);
    ASSERT_TRUE(StepUntil([&] { return events().size() == 3; }));
    EXPECT_THAT(events(), ElementsAre("PraximBeginScenario", "PraximAnswer", "PraximEndScenario"));
    // The first answer sent no event but still counts for the result: one right of two is 50
    // percent, and 100 - 25 is 75.
    EXPECT_THAT(server.Query("SELECT body FROM events WHERE name = 'PraximEndScenario'").at(0).Text("body"),
                testing::HasSubstr(R"("PercentCorrect":50,"ScenarioToken":"first-day","Score":75)"));

    // Under an empty configuration Begin and End send nothing and set no playthrough id, so the
    // server still has its three events a second later.
    PraximConfig::InitConfig("{}");
    PraximAnalytics::Begin("c", "first-day", 5, 5);
    PraximAnalytics::End("c", "first-day", 0, 0);
    EXPECT_EQ(Analytics::PlaythroughId(), -1);
    StepSeconds(1);
    EXPECT_THAT(events(), SizeIs(3));
}

}  // namespace
}  // namespace Praxim
