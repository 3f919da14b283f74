/*
 * Follows highscores from the request to the rows on screen, using the view, the getter behind it
 * and the panel that holds several views. Replies arrive some frames after the call, so the tests
 * step the game until rows, a failure or a callback turns up. Requests are counted by their path
 * at the test server, which shows when a view asks again and when it keeps what it has. Name
 * format, language and the scenario catalogue are global, so each test sets what it relies on
 * before asking.
 */
#include <fmt/ranges.h>

#include "app/shell/QuizMaster.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/results/HighscoreGetterAWS.h"
#include "app/shell/results/HighscorePanel.h"
#include "app/shell/results/HighscoreView.h"
#include "app/startup/LoginEvents.h"
#include "engine/core/Format.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

/// Highscore lists of the sample's colleagues, for the first account, who has played nothing.
class HighscoreTest : public GameTest {
protected:
    // The player is made from the current user, so the sign-in has to come first.
    void SetUp() override {
        GameTest::SetUp();
        SignInWithContent();
        QuizMaster::Instance().SetPlayer(std::make_shared<QuizPlayer>(User::Current()));
    }

    // Builds a view from markup that asks for the given number of top rows. The learner's own row
    // comes on top of these when they are not among them, so View(3) can show four.
    Ref<HighscoreView> View(int rows) {
        const Ref<SceneObject> view = Markup::Create(fmt::format(R"(<Object>
              <HighscoreView highscoreType="Global" numEntries="{}" rowTemplate="game/HighscoreRow"/>
            </Object>)",
                                                                 rows));
        return view->GetComponent<HighscoreView>();
    }

    // Puts rank and name into one string per row, so a single comparison covers order, rank and
    // name.
    static std::vector<std::string> Ranks(const HighscoreView& view) {
        std::vector<std::string> ranks;
        for (const auto& entry : view.Entries()) ranks.push_back(entry->Rank() + " " + entry->PlayerName());
        return ranks;
    }
};

// A colleague who chose anonymity is shown as such in the learner's language, which a switch changes at once; the
// learner's own row keeps their name.
TEST_F(HighscoreTest, AnAnonymousColleagueIsNamedInTheLearnersLanguage) {
    PraximConfig::InitConfig(R"({"name_display_format": 0})");
    // Marks both a colleague and the learner, alex, as anonymous, so that one list shows the
    // masked name and the exception for the learner's own row. It has to happen before the view
    // asks.
    server.Query("UPDATE users SET anonymous = 1 WHERE first_name = 'Omar' OR username = 'alex'");
    const Ref<HighscoreView> view = View(3);
    view->UpdateHighscores();
    ASSERT_TRUE(StepUntil([&] { return !view->Entries().empty(); }));
    EXPECT_THAT(Ranks(*view), ElementsAre("1 Ingrid Solheim", "2 Anonymous", "3 Priya Nair", "400+ Alex Morgan"));
    // The list is not asked for again: a single step has to be enough for the rows already there
    // to change.
    App::State::SetLanguage("norwegian");
    Step();
    EXPECT_THAT(Ranks(*view), ElementsAre("1 Ingrid Solheim", "2 Anonym", "3 Priya Nair", "400+ Alex Morgan"));
    // The expected text is formatted after the switch, so it uses the same language as the row
    // without spelling out the separator.
    EXPECT_EQ(view->Entries().front()->Score(), ToText(int64_t{3295}, "N0")) << "grouped as Norwegian does";
    // The language belongs to the whole application, so it is put back before the test ends.
    App::State::SetLanguage("english");
}

TEST_F(HighscoreTest, TheUserIsAlwaysOnTheList) {
    PraximConfig::InitConfig(R"({"name_display_format": 0})");
    const Ref<HighscoreView> view = View(3);
    view->UpdateHighscores();
    ASSERT_TRUE(StepUntil([&] { return !view->Entries().empty(); }));
    EXPECT_THAT(Ranks(*view), ElementsAre("1 Ingrid Solheim", "2 Omar Haddad", "3 Priya Nair", "400+ Alex Morgan"));
    EXPECT_TRUE(view->Entries().back()->IsMe());
    // The learner has no plays, yet gets a row with a score of 0 below the three that were asked
    // for.
    EXPECT_EQ(view->Entries().back()->Score(), "0");
    EXPECT_EQ(view->Entries().front()->Score(), ToText(int64_t{3295}, "N0"));
    // The next learner sees nothing of these.
    EventBus::Publish<LogoutEvent::Begin>();
    Step();
    EXPECT_TRUE(view->Entries().empty());
}

TEST_F(HighscoreTest, AListAsksTheBackendAtMostOnceAMinuteUnlessCleared) {
    const Ref<HighscoreView> view = View(5);
    view->UpdateHighscores();
    // Half a minute is long enough for the first reply but within the minute, so the second update
    // sends nothing.
    StepSeconds(30);
    view->UpdateHighscores();
    EXPECT_THAT(Requests("/leaderboards/high_score"), SizeIs(1));
    // Clearing with true lifts the wait as well: the next update asks although only 30 seconds
    // have passed since the first.
    view->Clear(true);
    view->UpdateHighscores();
    StepSeconds(1);
    EXPECT_THAT(Requests("/leaderboards/high_score"), SizeIs(2));
    // Together with the second stepped above, 61 seconds have passed since the last request, so
    // the view may ask again without being cleared.
    StepSeconds(60);
    view->UpdateHighscores();
    StepSeconds(1);
    EXPECT_THAT(Requests("/leaderboards/high_score"), SizeIs(3));
}

TEST_F(HighscoreTest, AFailedListSaysSoAndAsksAgainAtOnce) {
    // The fault is used up by one request, as the second update succeeds with no further setup.
    server.Fail("/leaderboards/high_score", Server::Fault::Error);
    const Ref<HighscoreView> view = View(3);
    view->UpdateHighscores();
    ASSERT_TRUE(StepUntil([&] { return view->HasFailed(); }));
    EXPECT_EQ(log.Take("Could not get highscore"), 1);
    // Neither a clear nor a wait comes before this, so a failed request must not start the minute
    // that a successful one does.
    view->UpdateHighscores();
    ASSERT_TRUE(StepUntil([&] { return !view->Entries().empty(); }));
    EXPECT_FALSE(view->HasFailed());
}

TEST_F(HighscoreTest, TheRequestNamesTheScopeAndTheScenarios) {
    std::vector<std::string> asked;
    // Notes the scope and scenario ids of each board that comes back. Every scope but Company is
    // written as "department", so Region is checked separately through ScopeOf.
    const auto reply = Detached([&asked](const HighscoreLeaderboard& board) {
        asked.push_back(fmt::format("{} {}", board.Scope == LeaderboardScope::Company ? "company" : "department",
                                    fmt::join(board.ScenarioIds, ",")));
    });
    HighscoreGetterAWS& getter = HighscoreGetterAWS::Instance();
    const auto catalogue = ScenarioData::Data();
    getter.GetHighscores(catalogue->GetScenario("lifting"), HighscoreType::Store, 4, nullptr, nullptr, reply);
    // The first reply is awaited before the catalogue is changed, which also fixes the order of
    // the notes.
    ASSERT_TRUE(StepUntil([&] { return asked.size() == 1; }));
    // Prepares the request without a scenario, which covers several at once: with these ids and
    // this root category it names 1001 and 1002.
    ScenarioData::ScenarioIdTranslations() = {{"first-day", 1001}, {"lifting", 1002}};
    catalogue->RootCategory = catalogue->Categories.at(0);
    getter.GetHighscores(nullptr, HighscoreType::Global, 4, nullptr, nullptr, reply);
    ASSERT_TRUE(StepUntil([&] { return asked.size() == 2; }));
    EXPECT_THAT(asked, ElementsAre("department 1002", "company 1001,1002"));
    EXPECT_EQ(HighscoreGetterAWS::ScopeOf(HighscoreType::Region), LeaderboardScope::Region);
    EXPECT_EQ(HighscoreGetterAWS::ScopeOf(HighscoreType::NearMe), LeaderboardScope::Department);
}

TEST_F(HighscoreTest, ThePanelShowsTheScopesThatItIsAskedFor) {
    const Ref<SceneObject> canvas =
        Markup::Create(R"(<Object name="Canvas"><Canvas/><Object template="game/HighscorePanel"/></Object>)");
    // Inactive objects are included, so the panel and its views are found whether or not they are
    // showing yet.
    const Ref<HighscorePanel> panel = canvas->GetComponentInChildren<HighscorePanel>(Inactive::Include);
    panel->Initialize();
    const auto views = canvas->GetComponentsInChildren<HighscoreView>(Inactive::Include);
    ASSERT_THAT(views, SizeIs(3));
    const auto lifting = ScenarioData::Data()->GetScenario("lifting");
    EventBus::Publish<UINavigation::ShowHighscore>(lifting, HighscoreType::Global);
    StepSeconds(1);
    EXPECT_THAT(Requests("/leaderboards/high_score"), SizeIs(1));
    // Near me without a scenario sends nothing, so the count stays at 1.
    EventBus::Publish<UINavigation::ShowHighscore>(nullptr, HighscoreType::NearMe);
    StepSeconds(1);
    EXPECT_THAT(Requests("/leaderboards/high_score"), SizeIs(1));
    // All three views are wanted, but the count rises only by two. That fits the limit of one
    // request a minute, as the global list for lifting was fetched two seconds earlier.
    EventBus::Publish<UINavigation::ShowHighscore>(lifting, HighscoreType::All);
    StepSeconds(1);
    EXPECT_THAT(Requests("/leaderboards/high_score"), SizeIs(3));
    // Views that the earlier events did not ask for must now be active too, and on the same
    // scenario.
    for (const auto& view : views) {
        EXPECT_EQ(view->Scenario(), lifting);
        EXPECT_TRUE(view->Object().ActiveSelf());
    }
    EXPECT_TRUE(panel->IsShowing());
}

TEST_F(HighscoreTest, ARowShowsItsRankAndStyle) {
    const Ref<SceneObject> row = Instantiate(Markup::LoadTemplate("game/HighscoreRow"));
    row->SetActive(true);
    const Ref<HighscoreEntry> entry = row->GetComponent<HighscoreEntry>();
    // 400 is the last rank shown exactly; from 401 on the row reads "400+". The same row is filled
    // again each time, so new data must replace the old text.
    for (const auto& [rank, shown] : {std::pair{3, "3"}, {4, "4"}, {400, "400"}, {401, "400+"}}) {
        entry->SetData({.DisplayName = "Kim", .Rank = rank, .Score = 10});
        EXPECT_EQ(entry->Rank(), shown);
    }
}

}  // namespace
}  // namespace Praxim
