/*
 * Drives the page router between real bars and plain pages, mostly by ShowPage, GoBack and
 * ShowHome, and then reads the current page, the history and what is visible. A change of page
 * also sets the top bar's state, whether the bottom bar shows and which of its buttons is
 * accented. The current page and the history change at once, while slides and visible texts need
 * frames. Escape goes to an open prompt first and otherwise depends on the page: it goes back,
 * asks to leave the scenario, or quits from home.
 */
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/BottomBar.h"
#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/markup/Markup.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "framework/events/bus/EventBus.h"
#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

/// The real bars around pages of no behaviour of their own.
class RouterTest : public ShellWidgetTest {
protected:
    // StartPage is not among these pages; it comes with the bars from StartBetweenBars. Intro and
    // QuestionsPage are not navigable, so they stay out of the history. The prompt template serves
    // the test of Escape under an open prompt.
    void SetUp() override {
        StartBetweenBars("Pages", R"(
        <Object name="HighscorePage"><PageTemplate/><Text text="Scores page"/></Object>
        <Object name="Intro"><PageTemplate isNavigateable="false"/><Text text="Intro page"/></Object>
        <Object name="SettingsPage"><PageTemplate/><Text text="Settings page"/></Object>
        <Object name="QuestionsPage">
          <PageTemplate TopBarState="Game" showBottomBar="false" isNavigateable="false"/>
          <Text text="Question page"/>
        </Object>)",
                         R"(<Object template="overlays/Prompt"/>)");
    }

    QuizGUI& Router() { return QuizGUI::Instance(); }
    // Gives "none" where no page is showing, so that a comparison fails with a readable name
    // rather than reading through a null page.
    std::string Current() { return Router().CurrentPage() ? Router().CurrentPage()->PageName() : "none"; }
    // The names run from the oldest page to the latest, without the page on screen.
    std::vector<std::string> History() {
        std::vector<std::string> names;
        for (const auto& page : Router().NavigationHistory()) names.push_back(page->PageName());
        return names;
    }
};

TEST_F(RouterTest, StartsOnTheStartActivePageWithTheBarsItAsksFor) {
    EXPECT_EQ(Current(), "StartPage");
    EXPECT_TRUE(user.Sees("Home page"));
    EXPECT_FALSE(Scenes::Find("HighscorePage"));
    EXPECT_TRUE(user.Sees("Warehouse safety")) << "the menu face of the top bar";
    EXPECT_TRUE(user.Sees("Scores")) << "the bottom bar";
}

// A page enters the history when it is left, and only if it is navigable. Leaving StartPage and
// HighscorePage adds both, leaving Intro adds nothing, so going back from SettingsPage skips
// Intro. Each step back takes one entry off, and with none left GoBack changes nothing.
TEST_F(RouterTest, GoesBackThroughTheNavigablePagesOnly) {
    Router().ShowPage("HighscorePage");
    Router().ShowPage("Intro");
    Router().ShowPage("SettingsPage");
    EXPECT_EQ(History(), (std::vector<std::string>{"StartPage", "HighscorePage"}));

    Router().GoBack();
    EXPECT_EQ(Current(), "HighscorePage");
    Step();
    EXPECT_TRUE(user.Sees("Scores page"));
    EXPECT_FALSE(user.Sees("Settings page"));
    Router().GoBack();
    EXPECT_EQ(Current(), "StartPage");
    EXPECT_TRUE(History().empty());
    Router().GoBack();
    EXPECT_EQ(Current(), "StartPage");
}

TEST_F(RouterTest, ShowingThePageOnScreenAgainOnlyRefreshesIt) {
    Router().ShowPage("HighscorePage");
    // The name differs only in case, so it means the page already showing. Treated as a new page,
    // it would add HighscorePage to the history.
    Router().ShowPage("highscorepage");
    EXPECT_EQ(History(), std::vector<std::string>{"StartPage"});
    EXPECT_TRUE(Scenes::Find("HighscorePage"));
}

TEST_F(RouterTest, FindsPagesByNameInAnyCaseAndLogsThoseItCannot) {
    EXPECT_TRUE(Router().GetPage("settingsPage"));
    log.Allow("Unable to find nopage. Make sure the page is added to the QuizMaster's pages list.");
    EXPECT_FALSE(Router().GetPage("NoPage"));
    Router().ShowPage("NoPage");
    EXPECT_EQ(Current(), "StartPage");
    // The brochure's page is not in this scene, so both messages are expected and the current page
    // has to stay.
    log.Allow("Unable to find chemicalspage");
    log.Allow("Failed to find chemicals page");
    Router().ShowBrisholtBrochure();
    EXPECT_EQ(Current(), "StartPage");
}

TEST_F(RouterTest, HomeClearsTheHistory) {
    Router().ShowPage("HighscorePage");
    Router().ShowPage("SettingsPage");
    // Going home empties the history at once, even with a slide, whereas GoBack would take off
    // only its last entry.
    Router().ShowHome(OffscreenPosition::Right);
    EXPECT_EQ(Current(), "StartPage");
    EXPECT_TRUE(History().empty());
    EXPECT_FALSE(Router().CanGoBack());
}

TEST_F(RouterTest, ASlidingChangeLeavesTheOldPageUntilTheBlendIsOver) {
    Router().ShowPage("HighscorePage", OffscreenPosition::Right);
    Step();
    EXPECT_TRUE(Scenes::Find("StartPage")) << "it stays while the new one slides over it";
    // By now the blend has ended: the old page is switched off and the new one rests at the
    // origin.
    StepSeconds(0.4);
    EXPECT_FALSE(Scenes::Find("StartPage"));
    EXPECT_EQ(Scenes::Find("HighscorePage")->GetRectTransform().AnchoredPosition(), Vector2(0, 0));
}

// No frame runs between the two calls, so StartPage is asked for again while the first slide is
// still due to switch it off. The end of that slide must not hide it, and HighscorePage is the one
// to go.
TEST_F(RouterTest, APageThatComesBackDuringItsBlendStaysOn) {
    Router().ShowPage("HighscorePage", OffscreenPosition::Right);
    Router().ShowPage("StartPage", OffscreenPosition::Left);
    StepSeconds(1);
    EXPECT_EQ(Current(), "StartPage");
    EXPECT_TRUE(user.Sees("Home page"));
    EXPECT_FALSE(Scenes::Find("HighscorePage"));
}

TEST_F(RouterTest, TheBarsFollowThePage) {
    const auto bottomBar = Router().GetBottomBar();
    Router().ShowPage("HighscorePage");
    EXPECT_EQ(bottomBar->Accented(), Scenes::Find("Scores")->GetComponent<CanvasGroup>());
    Router().ShowPage("SettingsPage");
    EXPECT_EQ(bottomBar->Accented(), Scenes::Find("Scores")->GetComponent<CanvasGroup>())
        << "a page with no button of its own leaves the accent";

    // This page asks for the game face of the top bar and for no bottom bar, so the menu title and
    // the Scores button go and Exit appears.
    Router().ShowPage("QuestionsPage");
    Step();
    EXPECT_EQ(TopBarManager::Instance().CurrentState(), TopBarState::Game);
    EXPECT_FALSE(user.Sees("Scores"));
    EXPECT_FALSE(user.Sees("Warehouse safety"));
    EXPECT_TRUE(Scenes::Find("Exit"));
}

// The game face has two forms, Single and Duel, and QuizMaster's GameMode chooses between them.
TEST_F(RouterTest, TheTopBarShowsTheDuelOnlyInADuel) {
    TopBarManager& bar = TopBarManager::Instance();
    bar.SetPlayerNames("Alex", "Bot");
    bar.SetState(TopBarState::Game);
    Step();
    EXPECT_TRUE(Scenes::Find("Single"));
    EXPECT_FALSE(Scenes::Find("Duel"));
    EXPECT_EQ(bar.GetScoreText(true), Scenes::Find("Score")->Find("label")->GetComponent<Graphic>());

    QuizMaster::Instance().GameMode = GameModes::Duel;
    // The state is Game already, but setting it again has to take up the new game mode, which is
    // why the mode is assigned first.
    bar.SetState(TopBarState::Game);
    bar.SetPlayerNames("Alex", "Bot");
    bar.SetDuelProgress(3, 10);
    Step();
    EXPECT_FALSE(Scenes::Find("Single"));
    EXPECT_TRUE(user.Sees("Bot"));
    EXPECT_TRUE(user.Sees("3/10"));
    EXPECT_FALSE(Scenes::Find("Menu"));
}

TEST_F(RouterTest, ABackButtonNeedsAPortalToGoBackTo) {
    WriteResource("Back.xml", "<Object><PageTemplate showBackButton=\"true\"/></Object>");
    // Made straight from a template and handed to the bar, without passing through the router.
    const auto page = Instantiate(Markup::LoadTemplate("Back"));
    QuizMaster::Instance().SetAppSource(AppSource::Portal);
    TopBarManager::Instance().UpdateBackButtonVisibility(*page->GetComponent<QuizPage>());
    // The page asks for a back button and the application was opened from a portal, yet both are
    // not enough while there is no portal to return to.
    EXPECT_FALSE(TopBarManager::Instance().ShowBackButton()) << "the project names no portal";
    // Whichever way it was opened, it leaves the same way.
    EXPECT_EQ(log.Take("Update Quit Button Portal or what?"), 1);
    EXPECT_EQ(TopBarManager::Instance().ExitButtonToken(), "btn_leave_mobile");
}

TEST_F(RouterTest, EscapeGoesBackThenLeavesFromHome) {
    Router().ShowPage("HighscorePage");
    user.Press(Key::Escape);
    EXPECT_EQ(Current(), "StartPage");
    EXPECT_FALSE(engine->IsQuitRequested());
    // The first press only uses up the history. With that empty and the home page showing, the
    // second one asks to quit.
    user.Press(Key::Escape);
    EXPECT_TRUE(engine->IsQuitRequested());
}

TEST_F(RouterTest, EscapeOnTheQuestionsAsksToLeaveTheScenario) {
    int exits = 0;
    // The handler only counts. Escape on the questions raises the event and changes no page
    // itself, so QuestionsPage is still current afterwards.
    EventBus::Subscribe<UINavigation::ExitScenario>({this, [&exits] { ++exits; }});
    Router().ShowPage("QuestionsPage");
    user.Press(Key::Escape);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Current(), "QuestionsPage");

    Router().ShowPage("Intro");
    user.Press(Key::Escape);
    EXPECT_EQ(Current(), "Intro") << "elsewhere, with nowhere to go back to, it does nothing";
    EXPECT_FALSE(engine->IsQuitRequested());
}

TEST_F(RouterTest, AnOpenPromptTakesEscapeFirstAndThePageUnderItStays) {
    int exits = 0;
    EventBus::Subscribe<UINavigation::ExitScenario>({this, [&exits] { ++exits; }});
    // Without a prompt, Escape would go back from the first page and raise the exit event on the
    // second, so the two cover both ways the key could slip through. QuestionsPage comes last
    // because the press after the loop needs it on screen.
    for (const std::string page : {"HighscorePage", "QuestionsPage"}) {
        SCOPED_TRACE(page);
        Router().ShowPage(page);
        // Each round has an answer of its own, shared with the continuation that fills it in, so a
        // value from the round before cannot pass the check.
        auto answer = std::make_shared<std::optional<PromptAnswer>>();
        Prompt::ShowPrompt("Leave?", std::nullopt, "btn_yes", "btn_no")
            .Then(Detached([answer](PromptAnswer value) { *answer = value; }))
            .Done();
        user.WaitFor("Leave?");
        user.Press(Key::Escape);
        user.WaitUntilAbsent("Leave?");
        Step();
        EXPECT_EQ(*answer, PromptAnswer::Decline);
        EXPECT_EQ(Current(), page);
        EXPECT_EQ(exits, 0) << "the questions page under the prompt is not asked to leave";
    }
    // Closed, it hands the key back to the page.
    user.Press(Key::Escape);
    // Also shows that the subscription works, so the zero counts above mean that no event was
    // raised.
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace Praxim
