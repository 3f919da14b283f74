#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/results/ResultPage.h"
#include "app/shell/router/QuizGUI.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/play/MinigameEvent.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

/// The whole application, signed in, playing by the bus what the questions page would show.
class ResultPageTest : public AppTest {
protected:
    void Play(const std::string& token, std::initializer_list<bool> answers) {
        log.Allow("questions page");
        log.Allow("Unable to find questionspage");
        AwaitMoment(AccessMoment::OnLoggedIn);
        ASSERT_TRUE(StepUntil([] { return ScenarioData::Data() != nullptr; }));
        QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario(token));
        const Ref<QuizGame> game = QuizMaster::Instance().CurrentGame;
        ASSERT_TRUE(game);
        for (const bool correct : answers) {
            EventBus::Publish<MinigameEvent::Start>(game->GetNextMinigame());
            Step(30);
            EventBus::Publish<PraximScoreEventMessage>(PraximScoreHandler::Instance().GetScoringDefinition(correct),
                                                       std::nullopt, correct, true);
        }
        QuizGUI::Instance().ShowResult();
    }
};

TEST_F(ResultPageTest, ShowsThePlaysScoreStarsAndHighscoresAndReportsIt) {
    Play("first-day", {true, true, true, false});
    user.WaitFor("Your first day");
    user.WaitFor("325");
    user.WaitFor("Highscores");
    EXPECT_TRUE(
        StepUntil([this] { return server.Playthroughs().size() == 1 && server.Playthroughs()[0].State == "stopped"; }));
    const Ref<QuizGame> game = QuizMaster::Instance().CurrentGame;
    user.Tap("Play another");
    EXPECT_TRUE(StepUntil([&game] { return !game; }));
}

TEST_F(ResultPageTest, TheFeedbackForTheStarsReachedIsShownOnce) {
    Play("final-check", {true, true, true, true, false});
    user.WaitFor("Not quite there yet. Read up in the wiki, then try again.");
    user.Tap("Got it");
    user.WaitUntilAbsent("Got it");
    EXPECT_EQ(Find<ResultPage>()->Stars(), 4);
}

}  // namespace
}  // namespace Praxim
