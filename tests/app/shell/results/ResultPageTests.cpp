#include <memory>

#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/certificates/CertificateOverlay.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/media/MediaPanel.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/results/ResultPage.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/settings/StartPage.h"
#include "app/startup/PlaythroughCache.h"
#include "engine/net/Network.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/play/MinigameEvent.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/AppTest.h"
#include "tests/support/ScopedVariable.h"

namespace Praxim {
namespace {

/// The whole application, signed in, playing by the bus what the questions page would show.
class ResultPageTest : public AppTest {
protected:
    using AppTest::AppTest;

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

// The first day on the questions page. Its time bonus is off, so under the sample's new score system: right (100),
// right (100), both right picks of two (100 + 100, the second ending a run of three: a combo of 50), wrong (-25).
TEST_F(ResultPageTest, APlayOnTheQuestionsPageEndsInOneStoppedPlaythroughWithItsScore) {
    AwaitMoment(AccessMoment::OnLoggedIn);
    ASSERT_TRUE(StepUntil([] { return ScenarioData::Data() != nullptr; }));
    QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario("first-day"));
    user.Tap("Clear the exit now");
    user.Tap("Next");
    user.Tap("True");
    user.Tap("Next");
    user.Tap("Mark off the area");
    user.Tap("See that it is cleaned up");
    user.Tap("Next");
    user.Tap("True");
    user.Tap("Next");
    user.WaitFor("Your first day");
    user.WaitFor("425");
    ASSERT_TRUE(
        StepUntil([this] { return !server.Playthroughs().empty() && server.Playthroughs()[0].State == "stopped"; }));
    const auto stored = server.Playthroughs();
    ASSERT_EQ(stored.size(), 1U);
    EXPECT_EQ(stored[0].Score, 425);
    EXPECT_EQ(stored[0].Correct, 3);
    EXPECT_EQ(stored[0].Questions, 4);
    EXPECT_EQ(Find<ResultPage>()->Stars(), 3);
}

TEST_F(ResultPageTest, ShowsTheScenariosOwnPictureAndOpensEveryHighscoreList) {
    Play("first-day", {true, true, true, false});
    user.WaitFor("Your first day");
    const Ref<MediaPanel> media = Find<ResultPage>()->GetComponentInChildren<MediaPanel>(Inactive::Include);
    ASSERT_TRUE(media);
    EXPECT_TRUE(StepUntil([&media] { return media->HasImage() && media->Sprite(); })) << "the container's picture";
    // The list comes once the backend has the play, and pushes what is below it down.
    user.WaitFor("Ingrid Solheim");
    user.ScrollTo("All highscores");
    user.Tap("All highscores");
    user.WaitFor("My department");
    // The three lists scroll over the whole screen. A tap on one of them leaves them open; a tap where the dimmed
    // page shows between and around them closes them, as a tap on the dimmed page does.
    user.Tap("My department");
    StepSeconds(1);
    EXPECT_TRUE(user.Sees("My department"));
    user.TapAt({270, 950});
    user.WaitUntilAbsent("My department");
    user.WaitFor("Play another");
}

TEST_F(ResultPageTest, AScenarioWithoutScoringHidesItsPointsAndHighscoresAndSaysSo) {
    AwaitMoment(AccessMoment::OnLoggedIn);
    ASSERT_TRUE(StepUntil([] { return ScenarioData::Data() != nullptr; }));
    ScenarioData::Data()->GetScenario("first-day")->DisableScoring = true;
    Play("first-day", {true, true, true, false});
    user.WaitFor("Your first day");
    user.WaitUntilAbsent("All highscores");
    EXPECT_FALSE(Find<ResultPage>()->ShowScore());
    EXPECT_EQ(log.Take("This scenario has disabled scoring, will not show highscore entries"), 1);
}

TEST_F(ResultPageTest, TheFeedbackForTheStarsReachedIsShownOnce) {
    Play("final-check", {true, true, true, true, false});
    user.WaitFor("Not quite there yet. Read up in the wiki, then try again.");
    user.Tap("Got it");
    user.WaitUntilAbsent("Got it");
    EXPECT_EQ(Find<ResultPage>()->Stars(), 4);
}

TEST_F(ResultPageTest, APlayWhoseStopLostItsAnswerCountsOnceAfterARestart) {
    server.Fail("PATCH /api/v1/playthroughs", Server::Fault::Lost);
    log.Allow("Failed to stop playthrough");
    Play("first-day", {true, true, true, false});
    user.WaitFor("325");
    // Kept, and its stop carried out by the backend, which is sent only once the queue's file holds it.
    const auto queued = [this] {
        return PlaythroughCache::Exists() &&
               !PlaythroughCache::Instance().PlayerData().UnresolvedPlaythroughRecords.empty() &&
               !server.FailuresToCome();
    };
    ASSERT_TRUE(StepUntil(queued));

    // The backend has the play, and gives it with the progress at the next start; the queue then sends the stop again.
    Launch();
    ASSERT_TRUE(
        StepUntil([] { return PlaythroughCache::Instance().PlayerData().UnresolvedPlaythroughRecords.empty(); }));
    EXPECT_EQ(ScenarioData::Data()->GetScenario("first-day")->PlayerData.TotalScore, 325);
}

// A scenario's best result starts at nothing and only a better play replaces it, so a play below zero leaves it at 0,
// on the device and at the backend alike: home counts the same total whether it starts with a network or without
// one. The play's points still count towards the scenario's sum of all plays.
TEST_F(ResultPageTest, APlayBelowZeroLeavesTheBestResultAtNothingOnlineAndOffline) {
    Play("final-check", {true, true, true, true, false});
    user.Tap("Got it");
    ASSERT_TRUE(StepUntil([this] { return server.Playthroughs().size() == 1; }));
    Play("first-day", {false, false, false, false});
    user.WaitFor("-100");
    ASSERT_TRUE(StepUntil([this] { return server.Playthroughs().size() == 2; }));
    const auto home = [this] {
        QuizGUI::Instance().ShowPage("StartPage");
        StepSeconds(1);
        return Require(Find<StartPageProfile>()).Score();
    };
    const auto firstDay = [] { return ScenarioData::Data()->GetScenario("first-day")->PlayerData; };
    const std::string played = home();
    EXPECT_EQ(firstDay().Highscore, 0);
    EXPECT_NE(played, "0");

    Launch();
    EXPECT_EQ(home(), played) << "from the backend";
    EXPECT_EQ(firstDay().Highscore, 0);
    EXPECT_EQ(firstDay().TotalScore, -100);

    const ScopedVariable offline("PRAXIM_NETWORK", "none");
    log.Allow("Failed to download");
    Restart();
    AwaitSignIn();
    EXPECT_EQ(home(), played) << "kept on the device";
    EXPECT_EQ(firstDay().TotalScore, -100);
}

class ResultPageOfALeaderTest : public ResultPageTest {
protected:
    void SetUp() override { Launch("ingrid"); }
};

TEST_F(ResultPageOfALeaderTest, ACertificateAndASurveyDueTogetherAreShownOneAfterTheOther) {
    Play("lifting", {true, true, true, true, true, true});
    user.WaitFor("Safe lifter");
    user.Tap("@CertificateOverlay/Close");
    user.WaitFor("How are we doing?");
    user.Tap("Not now");
    user.WaitUntilAbsent("How are we doing?");
    user.Tap("Play another");
}

// The scenario's feedback stands alone over the page: the survey that is due is offered once it has been closed.
TEST_F(ResultPageOfALeaderTest, ASurveyDueIsOfferedOnceTheFeedbackHasBeenClosed) {
    const auto offered = std::make_shared<int>(0);
    EventBus::Subscribe<UINavigation::ShowSurveys>({this, [offered] { ++*offered; }});
    Play("final-check", {true, true, true, true, false});
    user.WaitFor("Not quite there yet. Read up in the wiki, then try again.");
    user.Sleep(3);
    EXPECT_EQ(*offered, 0);
    user.Tap("Got it");
    user.WaitFor("How are we doing?");
    EXPECT_EQ(*offered, 1);
    user.WaitUntilAbsent("Not quite there yet. Read up in the wiki, then try again.");
    user.Tap("Not now");
    user.WaitUntilAbsent("How are we doing?");
}

// Earned with no network, a certificate whose picture is not on the device waits for it, and shows once the network
// is back; it is not marked shown before.
TEST_F(ResultPageOfALeaderTest, ACertificateEarnedOfflineShowsOnceItsPictureCanBeHad) {
    log.Allow("cannot be shown");
    log.Allow("There is no network");
    Network::OverrideReachability(Reachability::None);
    StepSeconds(1.5);
    Play("lifting", {true, true, true, true, true, true});
    user.WaitFor("How are we doing?");
    user.Tap("Not now");
    user.WaitUntilAbsent("How are we doing?");
    StepSeconds(5);
    const Ref<CertificateOverlay> overlay = Find<CertificateOverlay>();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->IsShowing());

    Network::OverrideReachability(std::nullopt);
    user.WaitFor("Safe lifter");
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_FALSE(overlay->Print()->NameOfPlayer().empty());
    user.Tap("@CertificateOverlay/Close");
    user.WaitUntilAbsent("Safe lifter");
}

TEST_F(ResultPageOfALeaderTest, ACertificateShownAtASignOutClosesAndOffersNoSurveyToTheNextLearner) {
    Play("lifting", {true, true, true, true, true, true});
    user.WaitFor("Safe lifter");
    const auto offered = std::make_shared<int>(0);
    EventBus::Subscribe<UINavigation::ShowSurveys>({this, [offered] { ++*offered; }});
    const Ref<CertificateOverlay> overlay = Find<CertificateOverlay>();
    ASSERT_TRUE(overlay && overlay->IsShowing());
    QuizGUI::Instance().OnLogOut(true, false);
    Step(100);
    // The sign-in's splash covers it at first; what comes after it must not find it under the next pages.
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_EQ(overlay->Print()->NameOfPlayer(), "");
    EXPECT_EQ(*offered, 0);
}

TEST_F(ResultPageOfALeaderTest, ACertificateClosedAfterTheLearnerHasGoneOnOffersNoSurveyOnTheNextPage) {
    Play("lifting", {true, true, true, true, true, true});
    user.WaitFor("Safe lifter");
    const auto offered = std::make_shared<int>(0);
    EventBus::Subscribe<UINavigation::ShowSurveys>({this, [offered] { ++*offered; }});
    const Ref<CertificateOverlay> overlay = Find<CertificateOverlay>();
    ASSERT_TRUE(overlay);
    QuizGUI::Instance().ShowPage("CertificatesPage");
    user.Tap("@CertificateOverlay/Close");
    // The page lists the certificate too, so the name stays on the screen.
    EXPECT_TRUE(StepUntil([&] { return !overlay->IsShowing(); }));
    StepSeconds(2);
    EXPECT_EQ(*offered, 0);
    EXPECT_FALSE(user.Sees("How are we doing?"));
    EXPECT_TRUE(QuizGUI::Instance().CurrentPage() == QuizGUI::Instance().GetPage("CertificatesPage"));
}

TEST_F(ResultPageOfALeaderTest, ACertificateShownAsTheApplicationEndsLeadsToNoSurvey) {
    Play("lifting", {true, true, true, true, true, true});
    user.WaitFor("Safe lifter");
    const auto offered = std::make_shared<int>(0);
    EventBus::Subscribe<UINavigation::ShowSurveys>({this, [offered] { ++*offered; }});
    // The overlay lets the page go on as it ends, and the page, ending too, offers nothing: neither to the survey
    // panel, which ends with it, nor through its buttons, which are let go of as they end.
    Launch("ingrid");
    EXPECT_EQ(*offered, 0);
}

/// A project that asks for a way on to the next scenario.
class ResultPageWithNextScenarioTest : public ResultPageTest {
protected:
    ResultPageWithNextScenarioTest() : ResultPageTest({.Editable = true}) {}

    void SetUp() override {
        PublishEdited("Texts/PraximProjectConfig.json", "\"Wiki\"", "\"Wiki\", \"NextAndPreviousScenario\"");
        Launch();
    }
};

TEST_F(ResultPageWithNextScenarioTest, OffersTheNextOpenScenarioOfTheCategoryAndOpensItsIntroduction) {
    Play("first-day", {true, true, true, true});
    user.WaitFor("Your first day");
    const ScenarioData& catalogue = *ScenarioData::Data();
    const std::shared_ptr<Scenario> next = catalogue.GetNextScenarioInCategory(catalogue.GetScenario("first-day")->Id);
    ASSERT_TRUE(next && !next->IsLocked()) << "the sample opens a scenario after its first";
    user.WaitFor(next->GetName());
    const Ref<QuizGame> game = QuizMaster::Instance().CurrentGame;
    user.Tap(next->GetName());
    EXPECT_TRUE(StepUntil([&game] { return !game; })) << "the play is over";
    user.WaitFor("@ScenarioIntroductionPanel/Play");
    user.Press(Key::Escape);
    user.WaitUntilAbsent("@ScenarioIntroductionPanel/Play");
    user.Tap("Play again");
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(QuizMaster::Instance().CurrentGame); }));
    EXPECT_EQ(QuizMaster::Instance().CurrentGame->Scenario()->ResourceId, "first-day");
}

/// A leader, due a certificate and a survey after lifting, in a project with a way on to the next scenario.
class ResultPageOfALeaderWithNextScenarioTest : public ResultPageTest {
protected:
    ResultPageOfALeaderWithNextScenarioTest() : ResultPageTest({.Editable = true}) {}

    void SetUp() override {
        PublishEdited("Texts/PraximProjectConfig.json", "\"Wiki\"", "\"Wiki\", \"NextAndPreviousScenario\"");
        Launch("ingrid");
    }
};

TEST_F(ResultPageOfALeaderWithNextScenarioTest, TheWayOnStepsAsideWhileASurveyComesIn) {
    Play("lifting", {true, true, true, true, true, true});
    user.WaitFor("Safe lifter");
    const Ref<ResultPage> page = Find<ResultPage>();
    ASSERT_TRUE(page->ShowNextScenarioButton()) << "the sample opens a scenario after lifting";
    user.Tap("@CertificateOverlay/Close");
    user.WaitFor("How are we doing?");
    EXPECT_TRUE(page->DisableButtons());
    EXPECT_FALSE(page->ShowNextScenarioButton());
    Step(100);
    EXPECT_FALSE(page->DisableButtons());
    EXPECT_TRUE(page->ShowNextScenarioButton());
    user.Tap("Not now");
}

TEST_F(ResultPageTest, OffersNoNextScenarioUnlessTheProjectAsksForIt) {
    Play("first-day", {true, true, true, true});
    user.WaitFor("Your first day");
    EXPECT_FALSE(Find<ResultPage>()->ShowNextScenarioButton());
}

}  // namespace
}  // namespace Praxim
