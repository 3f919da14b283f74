/*
 * Exercises the shell's controller singleton in the running application: links that open a
 * scenario or start over, recommendations, and what it derives from company, configuration and
 * onboarding data. Several tests alter the live objects the application shares, such as the
 * catalogue or the user, call the matching parse or query method, and read back the controller's
 * fields or the scene. The side menu and the offer of offline play are driven through taps
 * instead. The offline tests launch the application themselves, because the edited configuration
 * has to be published first.
 */
#include "app/shell/QuizMaster.h"
#include "app/shell/config/PraximProjectConfig.h"
#include "app/shell/drawer/HamburgerBar.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/FeatureToggles.h"
#include "app/startup/LoginEvents.h"
#include "engine/kit/NavigationDrawer.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/text/Icon.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/backend/model/ProductInfo.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/launch/Deeplink.h"
#include "tests/app/shell/ShellTest.h"
#include "tests/support/ScopedVariable.h"

namespace Praxim {
namespace {

class ControllerTest : public ShellTest {
protected:
    QuizMaster& Controller() { return QuizMaster::Instance(); }

    /// The scenario whose introduction the link opens, if any.
    std::string Opened(const std::string& link) {
        // Stays as it is when no introduction is asked for, so a link that opens nothing can be
        // compared like any other.
        std::string opened = "nothing";
        EventBus::Subscribe<UINavigation::ShowScenarioIntroduction>(
            {this,
             [&opened](UINavigation::ShowScenarioIntroduction& message) { opened = message.Scenario->ResourceId; }});
        Controller().CheckAutoStartScenario(link);
        // The handler refers to a local variable, so it must be gone before this returns. Nothing
        // steps the engine in between: the message has to arrive during the call above.
        EventBus::UnsubscribeAll<UINavigation::ShowScenarioIntroduction>();
        return opened;
    }
};

TEST_F(ControllerTest, ALinkOpensTheScenarioOfItsTokenOrItsNumber) {
    EXPECT_EQ(Opened("scenario=lifting"), "lifting");
    EXPECT_EQ(Opened("scenario=3"), "protective-gear");
    EXPECT_EQ(Opened("scenario=99"), "nothing");
    EXPECT_EQ(Opened("scenario=first"), "nothing");
    EXPECT_EQ(Opened("product=safety"), "nothing");
}

// The first link carries no token and only leads from the highscores to the start page. The second
// carries the learner's own token, yet signs out once because it names no product.
TEST_F(ControllerTest, ALinkOfTheSameLearnerGoesHomeAndOneOfAnotherStartsOver) {
    QuizGUI::Instance().ShowPage("HighscorePage");
    Deeplink::OnDeeplink("scenarioCategory=");
    EXPECT_TRUE(User::IsLoggedIn());
    EXPECT_EQ(QuizGUI::Instance().CurrentPage()->PageName(), "StartPage");

    int signOuts = 0;
    EventBus::Subscribe<LogoutEvent::Begin>({this, [&signOuts] { ++signOuts; }});
    Deeplink::OnDeeplink("accessToken=" + User::AccessToken());
    EXPECT_EQ(signOuts, 1) << "a link that names no product is for another";
    AwaitSignIn();
}

TEST_F(ControllerTest, RecommendsWhatIsNewThenWhatWentWorst) {
    ScenarioData& catalogue = *ScenarioData::Data();
    const auto active = catalogue.GetActiveScenarios();
    ASSERT_GE(active.size(), 5u);
    // Begins as the unlocked scenarios in catalogue order. Those given a result are taken out and
    // put back behind the new ones, worst first.
    std::vector<std::shared_ptr<Scenario>> expected;
    for (const auto& scenario : active) {
        if (!scenario->IsLocked()) expected.push_back(scenario);
    }
    // Sets the best result and drops the scenario from the new ones. A locked scenario was not
    // among them, and erasing it changes nothing.
    const auto played = [&](const char* id, int percent) {
        const auto scenario = catalogue.GetScenarioByResourceId(id);
        scenario->PlayerData.MaxPercentCorrect = percent;
        std::erase(expected, scenario);
        return scenario;
    };
    // Played better than the three below, the 3D scenario comes after them.
    played("first-shift", 90);
    // At most three new ones leave at least one of the four places to a played scenario. With two
    // new ones, for example, the 20 % and 50 % scenarios follow and the 80 % one is cut off.
    ASSERT_LT(expected.size(), 4u) << "the sample has locked scenarios, which are never recommended unplayed";
    const auto good = played("final-check", 80);
    const auto poor = played("tidy-aisles", 20);
    const auto fair = played("escape-routes", 50);
    // Played with nothing right, a scenario counts with the new ones, where its best of 0 % puts it.
    ASSERT_FALSE(expected.empty());
    // A try with a negative score and no best percentage set: it keeps its place at the front of
    // the list.
    expected.front()->PlayerData.Tries = 1;
    expected.front()->PlayerData.TotalScore = -25;
    for (const auto& scenario : {poor, fair, good}) expected.push_back(scenario);
    // At least one new scenario and the three played ones fill all four places, so the one at 90 %
    // never gets in.
    expected.resize(std::min<size_t>(expected.size(), 4));

    const auto recommended = Controller().GetRecommendedModules();
    ASSERT_TRUE(recommended);
    EXPECT_EQ(*recommended, expected);
}

TEST_F(ControllerTest, TheCompanySaysWhetherItAllowsAnonymity) {
    // Without a list the product has no company at all, which differs from a company with an empty
    // list.
    const auto flags = [this](std::optional<std::vector<std::string>> list) {
        ProductInfo info;
        if (list) info.Company.emplace().FeatureFlags = *list;
        Controller().ParseCompanyFeatures(info);
        return Controller().CompanySupportsAnonymity;
    };
    EXPECT_TRUE(flags(std::vector<std::string>{"Chat", "ANONYMOUS"}));
    // Reads the flags left by the call just before, and finds "Chat" whatever the case.
    EXPECT_TRUE(Controller().HasCompanyFeatureFlag("chat"));
    EXPECT_FALSE(flags(std::vector<std::string>{"Chat"}));
    // The previous call left this false, so a missing company must set it back to true rather than
    // leave it alone.
    EXPECT_TRUE(flags(std::nullopt));
    EXPECT_EQ(log.Take("Could not parse company feature flags"), 1);
    ProductInfo withoutFlags;
    withoutFlags.Company.emplace();
    Controller().ParseCompanyFeatures(withoutFlags);
    EXPECT_TRUE(Controller().CompanySupportsAnonymity) << "a company that gives no list keeps anonymity";
    // One again and not two, since taking the messages also removes them from the log.
    EXPECT_EQ(log.Take("Could not parse company feature flags"), 1);
    EXPECT_FALSE(flags(std::vector<std::string>{})) << "an empty list is a list without it";
}

TEST_F(ControllerTest, KeepsTheCompanysPrivacyPoliciesFromTheSignIn) {
    // An assertion that stops the test, as the lines below index the first policy.
    ASSERT_EQ(Controller().PrivacyPolicies.size(), 1u);
    EXPECT_EQ(Controller().PrivacyPolicies[0].Language, "english");
    EXPECT_THAT(Controller().PrivacyPolicies[0].HtmlUri, testing::EndsWith("/privacy"));
}

TEST_F(ControllerTest, TheConfigurationTogglesTheSceneAndDecidesScenarioAccess) {
    const auto duel = [] {
        // Inactive objects are included because a feature that is off hides its button, which
        // could then not be found.
        for (const auto& toggle : Scenes::FindComponents<ToggleByFeature>(Inactive::Include)) {
            if (toggle->FeatureName() == "Duel") return toggle->Object().ActiveSelf();
        }
        // Without this failure a missing button would pass for one that is switched off.
        ADD_FAILURE() << "the bottom bar's duel button is toggled by its feature";
        return false;
    };
    const auto developer = Settings::TryGet<DeveloperSettings>();
    ASSERT_TRUE(developer);
    PraximProjectConfig config;
    config.Features = {"IgnoreScenarioAccess"};
    Controller().ParseConfig(config);
    EXPECT_FALSE(duel());
    EXPECT_TRUE(developer->IgnoreScenarioAccess);

    // The new list leaves out the access feature, so parsing has to clear the developer setting as
    // well as show the button.
    config.Features = {"Duel"};
    Controller().ParseConfig(config);
    EXPECT_TRUE(duel());
    EXPECT_FALSE(developer->IgnoreScenarioAccess);
}

TEST_F(ControllerTest, AStepOfPrivacyLeftMeansNotYetOnboarded) {
    EXPECT_TRUE(Controller().IsOnboarded);
    User::Info()->RequiredOnboardingSteps = {"Username", "Privacy"};
    // The status is worked out from the user's steps only when parsed, so changing the steps must
    // come first.
    Controller().ParseOnboardingStatus();
    EXPECT_FALSE(Controller().IsOnboarded);
    EXPECT_TRUE(Controller().HasOnboardingFeature("username"));
}

TEST_F(ControllerTest, SigningOutAsksFirstAndThenStartsOver) {
    QuizGUI::Instance().LogOut();
    user.Tap("No");
    // The first question has to be gone before the second is raised, or the next tap could meet
    // the old one.
    user.WaitUntilAbsent("Do you want to sign out?");
    EXPECT_TRUE(User::IsLoggedIn());

    QuizGUI::Instance().LogOut();
    user.Tap("Yes");
    ASSERT_TRUE(StepUntil([] { return !User::IsLoggedIn(); }));
    EXPECT_TRUE(QuizGUI::Instance().NavigationHistory().empty());
}

// A learner without a picture sees the person in its place in the side menu, as at home, not an empty disc.
TEST_F(ControllerTest, TheSideMenuShowsThePersonForALearnerWithoutAPicture) {
    // Looked up anew at each call, since the relaunch below replaces the scene.
    const auto drawerPicture = [] {
        return Require(Scenes::FindComponent<HamburgerBar>()).Object().Find("Panel/Who/Avatar/picture");
    };
    user.Tap("@TopBar/Menu/Menu");
    user.Sleep(1);
    ASSERT_TRUE(drawerPicture());
    EXPECT_TRUE(drawerPicture()->ActiveInHierarchy());

    engine.reset();
    // Changed while the application is down and the server still runs, so that the next launch
    // reads a learner without a picture.
    server.Query("UPDATE users SET avatar_id = 0 WHERE username = 'alex'");
    Launch();
    user.WaitFor("@PlayButton");
    user.Tap("@TopBar/Menu/Menu");
    user.Sleep(1);
    EXPECT_FALSE(drawerPicture()->ActiveInHierarchy());
    const Ref<SceneObject> disc = drawerPicture()->Parent();
    const Ref<Icon> person = disc->GetComponentInChildren<Icon>();
    ASSERT_TRUE(person);
    EXPECT_TRUE(person->Object().ActiveInHierarchy());
}

/// A module whose learners may download it for play without a network.
class OfflineOfferTest : public AppTest {
protected:
    OfflineOfferTest() : AppTest({.Editable = true}) {}

    void SetUp() override {
        PublishEdited("Texts/PraximProjectConfig.json", "\"offline_mode\": 1", "\"offline_mode\": 0");
    }
};

TEST_F(OfflineOfferTest, IsMadeOnceOnALocalNetworkAndRemembered) {
    Launch();
    user.WaitFor("Play without a connection?");
    user.Tap("Not now");
    user.WaitUntilAbsent("Play without a connection?");
    // The default of -1 tells a refusal, stored as 0, from an offer never answered.
    EXPECT_EQ(Preferences::Current().GetInt("UseOfflineMode", -1), 0);

    Launch();
    user.WaitFor("@PlayButton");
    // Gives the offer time to appear before its absence is checked.
    StepSeconds(1);
    EXPECT_FALSE(user.Sees("Play without a connection?"));
}

TEST_F(OfflineOfferTest, IsNotMadeOnMobileData) {
    // Has to be set before the launch, and lasts until the end of the test.
    const ScopedVariable mobile("PRAXIM_NETWORK", "mobile");
    Launch();
    user.WaitFor("@PlayButton");
    StepSeconds(1);
    EXPECT_FALSE(user.Sees("Play without a connection?"));
}

TEST_F(OfflineOfferTest, TheSideMenuShowsAnAcceptedOfferAndStaysOpen) {
    Launch();
    user.WaitFor("Play without a connection?");
    user.Tap("Download");
    user.WaitFor("The download is complete.");
    user.WaitUntilAbsent("The download is complete.");

    QuizGUI::Instance().ShowHamburgerBar(true);
    user.WaitFor("Sounds");
    StepSeconds(1);
    // Checked after a second of steps, so a drawer that opens and then closes again by itself
    // fails here.
    EXPECT_TRUE(Scenes::FindComponent<NavigationDrawer>()->IsOpen());
    EXPECT_TRUE(Scenes::Find("Offline")->GetComponent<Toggle>()->IsOn());
}

}  // namespace
}  // namespace Praxim
