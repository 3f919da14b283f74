/*
 * Runs the whole application and uses it as a learner would, by tapping texts and waiting for
 * others to appear. The drawer tests cover settings that are stored, sent to the server or changed
 * elsewhere, and the deletion of downloads. The flashcard tests play passes through a deck of
 * three cards and follow what is remembered afterwards, across pages and languages. The survey
 * tests open the same survey by an event and from the developer menu. Waiting for a text before
 * checking state matters throughout, since pages and answers take time to arrive.
 */
#include <filesystem>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "app/developer/DeveloperMenu.h"
#include "app/shell/drawer/HamburgerBar.h"
#include "app/shell/learning/FlashcardsFrontPage.h"
#include "app/shell/learning/FlashcardsPlayPage.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/settings/LocalSettings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Key.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/awards/Surveys.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "tests/support/AppTest.h"
#include "tools/drive/Sight.h"

namespace Praxim {
namespace {

class DrawerTest : public AppTest {
protected:
    Ref<HamburgerBar> Drawer() { return Find<HamburgerBar>(); }
    // Uses the found object without a check, so the drawer must already be on the screen.
    Ref<Toggle> Switch(std::string_view name) { return Scenes::Find(name)->GetComponent<Toggle>(); }
};

TEST_F(DrawerTest, AnAnonymityChangeThatTheBackendRefusesIsPutBackAndSaid) {
    log.Allow("anonymity could not be changed");
    // Set up before the tap, so that the request the switch sends is the one that fails.
    server.Fail("PATCH /api/v1/users/", Server::Fault::Error);
    QuizGUI::Instance().ShowHamburgerBar(true);
    user.WaitFor("Anonymity");
    user.Tap("Anonymity");
    user.WaitFor("Your anonymity could not be changed. *");
    // The message appears once the refusal is known, so both the stored user and the switch can be
    // checked: off, tapped on, and off again.
    EXPECT_FALSE(User::Info()->IsAnonymous);
    EXPECT_FALSE(Switch("Anonymity")->IsOn());
}

TEST_F(DrawerTest, ShowsWhatTheSettingsChangedEachTimeItOpens) {
    QuizGUI::Instance().ShowHamburgerBar(true);
    user.WaitFor("Sounds");
    ASSERT_TRUE(Switch("Sounds")->IsOn());
    QuizGUI::Instance().ShowHamburgerBar(false);
    user.Sleep(1);

    // Changes the values behind the drawer's back while it is closed. The preference mutes, so 1
    // has to show as Sounds switched off.
    Preferences::Current().SetInt(LocalSettings::MuteSfxKey, 1);
    User::Info()->IsAnonymous = true;
    QuizGUI::Instance().ShowHamburgerBar(true);
    user.WaitFor("Sounds");
    EXPECT_FALSE(Switch("Sounds")->IsOn());
    EXPECT_TRUE(Switch("Anonymity")->IsOn());
    // Only shown: nothing was sent for it.
    EXPECT_THAT(Requests("PATCH /api/v1/users/"), testing::IsEmpty());
}

TEST_F(DrawerTest, SaysWhichVersionsItRuns) {
    QuizGUI::Instance().ShowHamburgerBar(true);
    // The line may lie below the visible part of the drawer, hence the scrolling instead of a
    // plain wait.
    user.ScrollTo("Praxim Version: 1.0.0");
    EXPECT_TRUE(user.Sees("Content Version: *"));
}

TEST_F(DrawerTest, DeletingTheDownloadsKeepsTheResultsThatWaitToBeSent) {
    const std::filesystem::path data = Engine::Current().Options().dataFolder;
    const std::filesystem::path module = data / App::Info::ClientCompanyName() / App::Info::ModuleName();
    // Lies directly in the data folder, beside the company's folder and not inside the module's.
    // Deleting the module's folder must leave it alone, and a deletion that started higher up
    // would take it along.
    const std::filesystem::path queue = data / "OfflinePlayerData.xml";
    Files::Write(queue, "<kept/>");
    // Without this the check after the deletion would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(module));

    QuizGUI::Instance().ShowHamburgerBar(true);
    user.WaitFor("Delete downloads");
    // The learner had wanted to play offline.
    Preferences::Current().SetInt(LocalSettings::UseOfflineModeKey, 1);
    user.Tap("Delete downloads");
    user.WaitFor("Delete the downloaded content from this device? *");
    user.Tap("Yes");
    user.WaitFor("The downloaded content has been deleted.");
    EXPECT_FALSE(std::filesystem::exists(module));
    EXPECT_TRUE(std::filesystem::exists(queue));
    // With the content gone there is nothing to play offline, so the wish is reset together with
    // it.
    EXPECT_EQ(Preferences::Current().GetInt(LocalSettings::UseOfflineModeKey), 0);
}

TEST_F(DrawerTest, DeletingTheDownloadsOnTheSettingsPageEndsTheWishThatTheMenuKept) {
    QuizGUI::Instance().ShowSettings();
    user.WaitFor("Delete downloads");
    // Switched on in the side menu while the page showed it off.
    LocalSettings::SetUseOfflineMode(true);
    user.Tap("Delete downloads");
    user.WaitFor("Delete the downloaded content from this device? *");
    user.Tap("Yes");
    user.WaitFor("The downloaded content has been deleted.");
    // The page's own switch was off all along, so resetting that switch alone would change
    // nothing. The stored wish itself has to be cleared.
    EXPECT_FALSE(LocalSettings::UsesOfflineMode());
}

TEST_F(DrawerTest, DecliningTheDeletionDeletesNothing) {
    const std::filesystem::path module =
        Engine::Current().Options().dataFolder / App::Info::ClientCompanyName() / App::Info::ModuleName();
    QuizGUI::Instance().ShowHamburgerBar(true);
    user.Tap("Delete downloads");
    user.Tap("No");
    // Waits until the question has closed, so that the folder is looked at after the answer has
    // been handled.
    user.WaitUntilAbsent("Delete the downloaded content from this device? *");
    EXPECT_TRUE(std::filesystem::exists(module));
}

using FlashcardsTest = AppTest;

TEST_F(FlashcardsTest, APassKeepsWhatTheLearnerKnowsAndWhenTheyLastPractised) {
    QuizGUI::Instance().ShowFlashcards();
    // Looks the deck up again at each call, because the front page is shown a second time at the
    // end of the test.
    const auto deck = [] { return Scenes::Find("Deck:Emergencies")->GetComponent<FlashcardCategory>(); };
    user.WaitFor("Emergencies");
    EXPECT_NE(deck()->LastPracticedColor(), Color::White()) << "Never practised is a warning";
    user.Tap("Emergencies");
    user.Tap("Play all cards");
    user.WaitFor("3 left");
    user.Tap("I know it");
    user.WaitFor("2 left");
    user.Tap("Practise more");
    user.WaitFor("1 left");
    user.Tap("I know it");
    // Two of three cards known is 66.7 percent, cut to 66.
    user.WaitFor("You know 66 % of the cards");
    EXPECT_TRUE(User::Data().GetBool("know_fc_fire"));
    // The second card was put aside to practise, and each card has its own entry in the user's
    // data.
    EXPECT_FALSE(User::Data().GetBool("know_fc_spills"));
    EXPECT_FALSE(User::Data().GetString(FlashcardCategory::LastPracticedKey("Emergencies")).empty());

    user.Tap("Only those to learn");
    user.WaitFor("1 left");
    const Ref<FlashcardsPlayPage> page = Find<FlashcardsPlayPage>();
    // The pile counts the whole deck and not just this pass: two cards known from before, one left
    // to play.
    EXPECT_EQ(page->KnowCount(), 2) << "The known cards start on their pile";

    QuizGUI::Instance().ShowFlashcards();
    user.WaitFor("Last practised: today");
    EXPECT_EQ(deck()->LastPracticedColor(), Color::White());
}

// At the end of a pass, with the buttons gone, the piles and their names keep the screen's margin below them, in either
// language.
TEST_F(FlashcardsTest, APassEndsWithItsPilesNamedAboveTheScreensMargin) {
    for (const auto& [language, deck, know, practise, result, names] :
         {std::tuple{"english", "Emergencies", "I know it", "Practise more", "You know 66 % of the cards",
                     std::pair{"To practise", "Known"}},
          std::tuple{"norwegian", "Når noe skjer", "Det kan jeg", "Øv mer", "Du kan 66 % av kortene",
                     std::pair{"Må øves", "Kan"}}}) {
        SCOPED_TRACE(language);
        App::State::SetLanguage(language);
        QuizGUI::Instance().ShowFlashcards();
        user.Tap(deck);
        user.Tap(Texts::Get("btn_play_all_cards"));
        // The same answers in both languages: known, practise, known, which gives the 66 % of the
        // result. The star lets one pattern match both "3 left" and "3 igjen".
        for (const auto& [answer, left] : {std::pair{know, 3}, std::pair{practise, 2}, std::pair{know, 1}}) {
            user.WaitFor(fmt::format("{} *", left));
            user.Tap(answer);
        }
        user.WaitFor(result);
        user.Sleep(1);
        for (const char* name : {names.first, names.second}) {
            const Sight::Sighting seen = Sight::Find(Target::Text(name));
            ASSERT_TRUE(seen.Object) << name << "\n" << Sight::Dump();
            const Rect shown = RectTransformExtensions::GetScreenRect(seen.Object->GetRectTransform());
            // The margin is 48 units on a screen 1080 wide and scales with the width: at 540
            // pixels it is 24. One pixel is allowed for rounding. The y of the rectangle is its
            // lower edge, counted from the bottom of the screen.
            EXPECT_GE(shown.y, 48 * CanvasSystem::Current().ScreenSize().x / 1080 - 1) << name;
        }
    }
}

// When a deck was practised is kept whatever language the learner reads it in, also where it was stored under the
// deck's name in another language before.
TEST_F(FlashcardsTest, WhenADeckWasPractisedSurvivesAChangeOfLanguage) {
    App::State::SetLanguage("norwegian");
    QuizGUI::Instance().ShowFlashcards();
    user.Tap("Når noe skjer");
    user.Tap("Spill alle kortene");
    for (const char* left : {"3 igjen", "2 igjen", "1 igjen"}) {
        user.WaitFor(left);
        user.Tap("Det kan jeg");
    }
    user.WaitFor("Du kan 100 % av kortene");
    QuizGUI::Instance().ShowFlashcards();
    user.WaitFor("Sist øvd: i dag");
    App::State::SetLanguage("english");
    // Goes by way of the home page so that the flashcards page is opened anew and reads the stored
    // time again.
    QuizGUI::Instance().ShowHome();
    QuizGUI::Instance().ShowFlashcards();
    user.WaitFor("Last practised: today");

    // The pass was played in Norwegian, yet its time is found under the English name. Moving it to
    // the Norwegian name and emptying the English entry recreates the older way of storing, which
    // must still be found while the page is read in English.
    const std::string earlier = User::Data().GetString(FlashcardCategory::LastPracticedKey("Emergencies"));
    User::Data().SetString(FlashcardCategory::LastPracticedKey("Emergencies"), "");
    User::Data().SetString(FlashcardCategory::LastPracticedKey("Når noe skjer"), earlier);
    QuizGUI::Instance().ShowHome();
    QuizGUI::Instance().ShowFlashcards();
    user.WaitFor("Last practised: today");
}

// A deck's two ways to play lie over it as an overlay: Escape closes them and stays on the page, as a tap beside them
// does; the next Escape goes back.
TEST_F(FlashcardsTest, EscapeClosesADecksWaysToPlayBeforeItLeavesThePage) {
    // Gives the second Escape a page to go back to.
    QuizGUI::Instance().ShowWiki();
    QuizGUI::Instance().ShowFlashcards();
    const Ref<FlashcardCategory> deck = Scenes::Find("Deck:Emergencies")->GetComponent<FlashcardCategory>();
    user.Tap("Emergencies");
    user.WaitFor("Play all cards");
    ASSERT_TRUE(deck->IsShowingOverlay());
    user.Press(Key::Escape);
    StepSeconds(0.5);
    EXPECT_FALSE(deck->IsShowingOverlay());
    EXPECT_TRUE(QuizGUI::Instance().CurrentPage().As<FlashcardsFrontPage>()) << "the page stays";
    user.Press(Key::Escape);
    StepSeconds(0.5);
    EXPECT_FALSE(QuizGUI::Instance().CurrentPage().As<FlashcardsFrontPage>());
}

TEST_F(FlashcardsTest, LeavingWhileACardFliesOffDealsNoMore) {
    QuizGUI::Instance().ShowFlashcards();
    user.Tap("Emergencies");
    user.Tap("Play all cards");
    user.WaitFor("3 left");
    user.Tap("I know it");
    // Pressed without waiting for "2 left", so the page is left while the answered card is still
    // moving.
    user.Press(Key::Escape);
    user.WaitFor("Emergencies");
    // Long enough for a deal still pending from the tap to show itself. The page can still be
    // found after it was left, and it must hold no card and an empty pile.
    StepSeconds(2);
    EXPECT_FALSE(Find<FlashcardsPlayPage>()->CurrentFlashcard());
    EXPECT_EQ(Find<FlashcardsPlayPage>()->KnowCount(), 0);
}

TEST_F(FlashcardsTest, APassLeftAndReturnedToGoesOnWithTheCardItShowed) {
    QuizGUI::Instance().ShowFlashcards();
    user.Tap("Emergencies");
    user.Tap("Play all cards");
    user.WaitFor("3 left");
    // Opens another page on top instead of going back. Escape on the play page ends the pass, as
    // the test above shows, while here it leads back to the pass, which still has all its cards.
    QuizGUI::Instance().ShowSettings();
    user.WaitUntilAbsent("3 left");
    user.Press(Key::Escape);
    user.WaitFor("3 left");
    user.Tap("I know it");
    user.WaitFor("2 left");
    EXPECT_EQ(Find<FlashcardsPlayPage>()->KnowCount(), 1);
}

using SurveyTest = AppTest;

TEST_F(SurveyTest, TakingASurveyCountsItAsShownAndDecliningDoesNot) {
    const Surveys::List surveys = Surveys::GetAllSurveys();
    ASSERT_EQ(surveys.size(), 1u);
    // The event carries the survey itself, so it opens whether it is due or not.
    EventBus::Publish(UINavigation::ShowSurveys(surveys));
    user.WaitFor("How are we doing?");
    user.Tap("Not now");
    user.WaitUntilAbsent("How are we doing?");
    // A declined survey stays unshown and can be offered again, as the second event does.
    EXPECT_FALSE(surveys.front()->HasBeenShown());

    EventBus::Publish(UINavigation::ShowSurveys(surveys));
    user.WaitFor("How are we doing?");
    // This application has no web view of its own yet: the page is asked for and nobody answers.
    log.Allow("No listeners for type UINavigation.ShowWebPage");
    user.Tap("Take the survey");
    user.WaitUntilAbsent("How are we doing?");
    EXPECT_TRUE(surveys.front()->HasBeenShown());
}

TEST_F(SurveyTest, TheDeveloperMenuOffersEverySurveyDueOrNot) {
    // Makes sure that only the menu's disregard of the due date can bring the survey up.
    ASSERT_TRUE(Surveys::SurveysReadyToTake(true).empty()) << "the sample's survey is not due for this learner";
    const Ref<DeveloperMenu> menu = Find<DeveloperMenu>();
    ASSERT_TRUE(menu);
    menu->ShowAnySurvey();
    user.WaitFor("How are we doing?");
    user.Tap("Not now");
    user.WaitUntilAbsent("How are we doing?");
}

}  // namespace
}  // namespace Praxim
