/*
 * Checks the panel that introduces a scenario before it is played. Introduce publishes the event
 * that asks for it, and Shown gives the panel time to read the container and slide in. What
 * follows depends on the container and the lock: the panel shows, the scenario starts at once, or
 * a failure is logged. Tests often introduce a second scenario and go on using the reference to
 * the panel from the first.
 */
#include "app/navigation/introduction/ScenarioIntroductionPanel.h"
#include "app/navigation/scenarios/ScenarioExtensions.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/world/WorldAhead.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/wiki/Article.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/services/config/App.h"
#include "tests/app/navigation/NavigationTest.h"

namespace Praxim {
namespace {

class IntroductionTest : public NavigationTest {
protected:
    ScenarioIntroductionPanel& Introduce(std::string_view resourceId) {
        EventBus::Publish(UINavigation::ShowScenarioIntroduction(Catalogue().GetScenarioByResourceId(resourceId)));
        return Shown();
    }

    /// Once its container has been read and it has slid in, or after a while.
    ScenarioIntroductionPanel& Shown() {
        // The result of the wait is dropped on purpose, since several tests expect a panel that
        // never shows. Those tests spend the whole wait and then check IsShowing themselves.
        ScenarioIntroductionPanel& panel = *Find<ScenarioIntroductionPanel>();
        (void)StepUntil([&panel] { return panel.IsShowing(); }, 2);
        StepSeconds(1);
        return panel;
    }
};

TEST_F(IntroductionTest, ShowsTheChosenScenarioFromItsContainer) {
    QuizGUI::Instance().ShowPage("CategoriesMapPage");
    StepSeconds(1);
    user.Tap("Loading dock");
    StepSeconds(2);
    user.Tap("Your first day");
    const auto& panel = Shown();
    EXPECT_EQ(panel.ScenarioName(), "Your first day");
    EXPECT_THAT(panel.ScenarioDescription(), testing::StartsWith("The few rules"));
    EXPECT_EQ(panel.PlayButtonToken(), "btn_play");
    EXPECT_FALSE(panel.IsLocked());
    EXPECT_TRUE(panel.HasArticles());
    EXPECT_EQ(panel.DepartmentName(), "Warehouse");
}

TEST_F(IntroductionTest, AScenarioWhoseQuestionsCannotBeHadSaysSo) {
    log.Allow("Failed finding container for scenario");
    // The container is found through the scenario's steps, so without steps there is nothing to
    // load.
    ScenarioOf("first-day").Steps.clear();
    EXPECT_FALSE(Introduce("first-day").IsShowing());
    user.WaitFor("This scenario has no questions yet. *");
    user.Tap("OK");
    EXPECT_EQ(log.Take("Failed finding container for scenario"), 1);
}

TEST_F(IntroductionTest, PlayStartsTheScenarioAndAComplianceScenarioStartsAtOnce) {
    auto& panel = Introduce("first-day");
    user.Tap("Play");
    StepSeconds(1);
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_EQ(QuizGUI::Instance().CurrentPage()->PageName(), "QuestionsPage");

    // Leaves the questions page first. Otherwise the last check would pass on the page that the
    // first scenario had opened, even if the second never started.
    QuizGUI::Instance().ShowPage("CategoriesMapPage");
    StepSeconds(1);
    Introduce("safety-pledge");
    EXPECT_FALSE(panel.IsShowing()) << "its container says to skip the introduction";
    EXPECT_EQ(QuizGUI::Instance().CurrentPage()->PageName(), "QuestionsPage");
    // What the questions page makes of the questions is not at stake here.
    log.Take("Could not find QuestionPanel");
}

// A scenario that holds a dialogue or a set has the frames of its introduction ready the 3D world's kinds of material;
// one of pages alone leaves the renderer to the pages' kinds.
TEST_F(IntroductionTest, AScenarioWithADialogueHasTheWorldReadiedWhileItsIntroductionShows) {
    for (const std::string_view id : {"first-day", "helmet-talk"}) ASSERT_FALSE(ScenarioOf(id).IsLocked()) << id;
    // The scenario of pages alone comes first, so the wider result afterwards must come from the
    // dialogue.
    Introduce("first-day");
    EXPECT_EQ(WorldAhead::KindsToPrepare(), Renderer::Kinds::Batches);
    Introduce("helmet-talk");
    EXPECT_EQ(WorldAhead::KindsToPrepare(), Renderer::Kinds::BatchesAndWorld);
}

TEST_F(IntroductionTest, AScenarioInASetHasTheWorldReadiedWhileItsIntroductionShows) {
    ASSERT_FALSE(ScenarioOf("first-shift").IsLocked());
    Introduce("first-shift");
    EXPECT_EQ(WorldAhead::KindsToPrepare(), Renderer::Kinds::BatchesAndWorld);
}

TEST_F(IntroductionTest, OffersTheHighscoresThatTheProjectHas) {
    auto& panel = Introduce("first-day");
    EXPECT_EQ(panel.DepartmentIndex(), 2);
    EXPECT_TRUE(user.Sees("Introduction"));
    user.Tap("Highscores");
    StepSeconds(1);
    EXPECT_TRUE(user.Sees("Alex*"));
}

TEST_F(IntroductionTest, ALockedScenarioIsShownEvenWhereItWouldStartAtOnceAndItsButtonSaysSo) {
    auto& panel = Introduce("final-check");
    ASSERT_TRUE(ScenarioOf("final-check").IsLocked());
    // The lock wins over skipping: safety-pledge starts at once, but a locked scenario has to stay
    // on screen to explain itself.
    EXPECT_TRUE(panel.IsShowing()) << "its container says to skip the introduction";
    EXPECT_EQ(panel.PlayButtonToken(), "btn_locked");
    EXPECT_TRUE(user.Sees("Locked"));
    // It says what opens it: every goal of its one way in that is not met yet, in the language chosen.
    EXPECT_TRUE(user.Sees("To open it: pass Loading dock, play Escape routes, play Tidy aisles"));
    // The language changes while the panel is open, and the sentence must follow without a new
    // introduction. English is put back afterwards because the language belongs to the
    // application, not to the panel.
    App::State::SetLanguage("norwegian");
    StepSeconds(0.5f);
    EXPECT_TRUE(user.Sees("Slik åpner du det: bestå Lasterampen, spill Rømningsveier, spill Orden på lageret"));
    App::State::SetLanguage("english");

    panel.OnPlayClicked();
    StepSeconds(1);
    EXPECT_TRUE(panel.IsShowing()) << "nothing starts";
}

TEST_F(IntroductionTest, AScenarioWithoutADescriptionShowsNoneRatherThanTheLastOne) {
    // Another scenario is shown first so that the panel has been used before, and an old
    // description could be left behind in it.
    Introduce("lifting").Hide();
    StepSeconds(1);
    // This empties the container itself, which the panel then reads. GetContainer gives null for a
    // container that has not been added, so this one must be loaded by now.
    ScenarioExtensions::GetContainer(ScenarioOf("first-day"))->Info = {};
    auto& panel = Introduce("first-day");
    EXPECT_TRUE(panel.IsShowing());
    EXPECT_EQ(panel.ScenarioDescription(), "");
}

TEST_F(IntroductionTest, ListsTheArticlesToReadFirstAndCountsThemReadOnceScored) {
    auto& panel = Introduce("lifting");
    EXPECT_TRUE(user.Sees("Required reading: *"));
    const auto articles = Wiki::Data().GetArticles(panel.Container()->ObligatoryArticles);
    ASSERT_EQ(articles.size(), 1u);
    // Showing the introduction does not count as reading. The article is held across both
    // introductions, so the later check sees the change on the same object.
    EXPECT_FALSE(articles[0]->HasRead());
    panel.Hide();
    StepSeconds(1);

    // Three right and one wrong make 75 percent. After this score the second introduction finds
    // the article read.
    ScenarioOf("lifting").UpdatePlayerData(3, 1, 300, 75);
    Introduce("lifting");
    EXPECT_TRUE(articles[0]->HasRead());
}

TEST_F(IntroductionTest, TheArticlesToReadStandOneUnderAnother) {
    Introduce("tidy-aisles");
    const auto rows = Scenes::FindComponents<ScenarioArticle>();
    ASSERT_GE(rows.size(), 2u) << "the sample's scenario names two";
    for (size_t i = 1; i < rows.size(); ++i) {
        const Rect above = rows[i - 1]->GetRectTransform().WorldRect();
        const Rect below = rows[i]->GetRectTransform().WorldRect();
        // Rows without height would pass the next check even when they lie on top of each other.
        EXPECT_GT(above.height, 0);
        // Here y is the lower edge and grows upwards. If the upper row has y 100, a row of height
        // 40 below it may have y 60 at most.
        EXPECT_LE(below.y + below.height, above.y) << "row " << i << " is under the one before it";
    }
}

TEST_F(IntroductionTest, AScenarioWithoutAContainerIsLoggedAndNotShown) {
    Scenario& scenario = ScenarioOf("first-day");
    scenario.Steps.clear();
    auto& panel = Introduce("first-day");
    // Matches the scenario's name as well, so the log has to tell which scenario failed.
    EXPECT_EQ(log.Take("Failed finding container for scenario: Your first day"), 1);
    EXPECT_FALSE(panel.IsShowing());
}

}  // namespace
}  // namespace Praxim
