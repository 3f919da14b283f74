#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

#include "app/startup/BrakmoorLoginPage.h"
#include "app/startup/LoginController.h"
#include "app/startup/LoginEvents.h"
#include "app/startup/LoginServicePage.h"
#include "app/startup/LumoLoginPage.h"
#include "app/startup/SignInShell.h"
#include "app/startup/SplashScreen.h"
#include "engine/net/Network.h"
#include "engine/net/SystemBrowser.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/text/Icon.h"
#include "engine/web/WebView.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/Notification.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/storage/Crypto.h"
#include "framework/services/storage/PersistentData.h"
#include "framework/services/texts/Texts.h"
#include "tests/app/startup/StartupTest.h"
#include "tests/app/startup/WebPagePixels.h"
#include "tools/drive/Person.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto SignInScene = R"(<Scene>
  <Object id="root" name="Shell">
    <Canvas/>
    <CanvasScaler/>
    <LoginController loginServicePage="@page" lumoLoginPage="@identity" brakmoorLoginPage="@sso"/>
    <Object id="identity" template="startup/LumoLoginPage" loginController="@root"/>
    <Object id="sso" template="startup/BrakmoorLoginPage"/>
    <Object id="page" template="startup/LoginServicePage"/>
    <Object template="startup/SplashScreen" loginController="@root"/>
  </Object>
</Scene>)";

/// Whether the next run starts with no network, from before its first request.
bool startsOffline = false;

void RegisterWithNetwork(Engine& engine) {
    RegisterApplication(engine);
    if (startsOffline) Network::OverrideReachability(Reachability::None);
}

/// The sign-in on a scene of its own, with a shell that writes down what it is asked to do.
class LoginControllerTest : public StartupTest {
protected:
    LoginControllerTest() : StartupTest({}, &RegisterWithNetwork) {}
    ~LoginControllerTest() override { startsOffline = false; }

    void SetUp() override {
        WriteResource("SignIn.xml", SignInScene);
        firstScene = "SignIn";
        arguments = {"accessToken=" + server.Token()};
        Boot();
        Install();
    }

    /// Quits, starts again on the same data, and installs the shell.
    void Relaunch() {
        Restart();
        Install();
    }

    void Install() {
        CanvasSystem::Current().SetScreenSize({540, 960});
        events.clear();
        pages.clear();
        retry = nullptr;
        Watch<LoginEvent::Begin>("login begins");
        Watch<LoginEvent::End>("login ends");
        Watch<LogoutEvent::Begin>("logout begins");
        Watch<LogoutEvent::End>("logout ends");
        EventBus::Subscribe<ErrorNotification>({this, [this](ErrorNotification& notification) {
                                                    events.push_back("error: " + notification.TextContent);
                                                }});

        // The scene has no shell of its own: this one stands in for it.
        SignInShell& shell = SignInShell::Current();
        shell = {.ShowSplashScreen = shell.ShowSplashScreen};
        shell.ShowPage = {this, [this](const std::string& page) { pages.push_back(page); }};
        shell.ShowLoading = {this, [this](const std::string&, int steps) { loading = {0, steps}; }};
        shell.IncrementLoading = {this, [this] { ++loading.first; }};
        shell.SetClickToHide = {this,
                                [this](const std::string&, const std::string&, Action action) { retry = action; }};
        shell.GetLoginType = {this, [this] { return loginType; }};
        shell.HasFeature = {this,
                            [this](const std::string& feature) { return feature == "PlayOffline" && offlineAllowed; }};
    }

    template <class Event>
    void Watch(std::string what) {
        EventBus::Subscribe<Event>({this, [this, what] { events.push_back(what); }});
    }

    LoginController& Controller() { return Require(Scenes::FindComponent<LoginController>(Inactive::Include)); }

    bool SignsIn() {
        return StepUntil([] { return User::IsLoggedIn(); }) && StepUntil([this] { return Ended(); });
    }
    bool Ended() const { return !events.empty() && events.back() == "login ends"; }
    /// Whether the login service's page is on the screen, ready for input.
    bool ShowsLoginPage() {
        return StepUntil([] {
            const Ref<WebView> view = Scenes::FindComponent<WebView>();
            return view && view->IsShown() && !view->IsLoading() && view->MainTexture();
        });
    }

    /// Starts with no token, so that the login service's page shows, and fills it in for the sample's first account.
    void FillInTheServicesPage(std::string_view password = "safety-first") {
        arguments.clear();
        Relaunch();
        ASSERT_TRUE(ShowsLoginPage());
        user.Type("alex");
        user.Press(Key::Tab);
        user.Type(password);
    }

    bool Failed() {
        return StepUntil([this] { return static_cast<bool>(retry); });
    }

    std::filesystem::path UserFile() const { return dataFolder.Path().string() + "/current_user"; }

    std::vector<std::string> events;
    std::vector<std::string> pages;
    std::pair<int, int> loading;
    Action retry;
    bool offlineAllowed = true;
    int loginType = 0;
    Person user;
};

TEST_F(LoginControllerTest, SignsInWithTheLaunchTokenAndKeepsTheUserForLater) {
    ASSERT_TRUE(SignsIn());
    EXPECT_THAT(events, ElementsAre("login begins", "login ends"));
    EXPECT_EQ(loading, std::pair(7, 7));
    EXPECT_EQ(User::Info()->Username, "alex");
    EXPECT_EQ(LoginController::LoadCurrentUser()->Username, "alex");
    EXPECT_FALSE(Require(Scenes::FindComponent<SplashScreen>(Inactive::Include)).IsVisible());
    EXPECT_THAT(Requests("/users/me 200"), testing::SizeIs(1));
}

TEST_F(LoginControllerTest, AFailedUserRequestIsAFailedSignInThatCanBeTriedAgain) {
    log.Allow("users/me");

    Relaunch();
    server.Fail("GET /api/v1/users/me", Server::Fault::Error, LocalServer::Always);
    ASSERT_TRUE(Failed());
    EXPECT_FALSE(User::IsLoggedIn());
    // The server was reached and failed: the learner's connection is not blamed.
    EXPECT_THAT(events, ElementsAre("login begins",
                                    "error: The server could not sign you in just now. Try again in a moment."));

    // Every attempt that fails says so, not only the first of the run.
    std::exchange(retry, nullptr)();
    ASSERT_TRUE(Failed());

    // The token was not refused, so trying again takes it again.
    server.Heal();
    retry();
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(User::Info()->Username, "alex");
}

// Nobody is signed in after a failed start, so its retry signs nobody out: the connecting screen stands behind the
// attempt instead of a home page with no one on it, and the last learner's record stays, which signs them in again
// once the network is gone.
TEST_F(LoginControllerTest, ARetryAfterAFailedStartConnectsAgainAndKeepsTheLastLearner) {
    log.Allow("applications/current");
    ASSERT_TRUE(SignsIn());

    Relaunch();
    server.Fail("GET /api/v1/applications/current", Server::Fault::Error, LocalServer::Always);
    ASSERT_TRUE(Failed());
    SplashScreen& splash = Require(Scenes::FindComponent<SplashScreen>(Inactive::Include));
    EXPECT_FALSE(splash.IsVisible());

    std::exchange(retry, nullptr)();
    EXPECT_THAT(pages, IsEmpty());
    EXPECT_TRUE(splash.IsVisible());
    EXPECT_EQ(splash.TextToken(), Texts::Get("Info_connecting_to_orvane"));
    EXPECT_TRUE(Files::TryRead(UserFile()));
    ASSERT_TRUE(Failed());

    Network::OverrideReachability(Reachability::None);
    ASSERT_TRUE(StepUntil([] { return App::State::IsOffline(); }));
    events.clear();
    retry();
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(User::Info()->Username, "alex");
    EXPECT_THAT(pages, IsEmpty());
}

TEST_F(LoginControllerTest, AServerThatCannotBeReachedOnANetworkIsWordedAsTheConnection) {
    log.Allow("users/me");
    log.Allow("Failed to download");
    log.Allow("Dependency");
    log.Allow("MissingResourceException");

    Relaunch();
    // The device has its network; the server answers nothing, not even the probe.
    server.Fail(" /", Server::Fault::Refused, LocalServer::Always);
    ASSERT_TRUE(Failed());
    EXPECT_FALSE(App::State::IsOffline());
    EXPECT_THAT(events, ElementsAre("login begins",
                                    "error: We could not reach the server. Check your connection and try again."));

    // Once it answers again, trying again signs in.
    server.Heal();
    retry();
    ASSERT_TRUE(SignsIn());
}

TEST_F(LoginControllerTest, AFailureBeforeTheSignInSpeaksTheLanguageTheLearnerChose) {
    log.Allow("users/me");
    Preferences::Current().SetString("Language", "norwegian");
    Relaunch();
    server.Fail("GET /api/v1/users/me", Server::Fault::Error, LocalServer::Always);
    ASSERT_TRUE(Failed());
    EXPECT_EQ(App::State::Language(), "norwegian");
    EXPECT_THAT(events, ElementsAre("login begins",
                                    "error: Serveren kunne ikke logge deg inn akkurat nå. Prøv igjen om litt."));
}

TEST_F(LoginControllerTest, AStoredTokenThatIsRefusedIsForgotten) {
    log.Allow("401");

    arguments.clear();
    Relaunch();
    const LocalPrefsWrapper::String stored("AccessToken");
    stored.SetValue(Crypto::Encrypt("not-a-token"));
    ASSERT_TRUE(Failed());
    EXPECT_EQ(stored.Value(), "");
    EXPECT_FALSE(User::IsLoggedIn());
}

// A server that failed once says nothing of the token: its retry tries the same one, and the learner is not asked to
// sign in again.
TEST_F(LoginControllerTest, ARetryAfterAFailedStartFromTheStoredTokenTriesThatTokenAgain) {
    log.Allow("users/me");
    arguments.clear();
    Relaunch();
    const LocalPrefsWrapper::String stored("AccessToken");
    stored.SetValue(Crypto::Encrypt(server.Token()));
    server.Fail("GET /api/v1/users/me", Server::Fault::Error, LocalServer::Always);
    ASSERT_TRUE(Failed());

    std::exchange(retry, nullptr)();
    ASSERT_TRUE(Failed());
    EXPECT_EQ(Crypto::Decrypt(stored.Value()), server.Token());

    server.Heal();
    retry();
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(User::Info()->Username, "alex");
    EXPECT_THAT(pages, IsEmpty());
}

TEST_F(LoginControllerTest, SigningOutForgetsWhoSignedInAndStartsAgain) {
    ASSERT_TRUE(SignsIn());
    Preferences::Current().SetInt("remember_me", 1);
    Preferences::Current().SetString("access_token", Crypto::Encrypt(server.Token()));
    events.clear();

    User::Logout();
    const LocalPrefsWrapper::String stored("AccessToken");
    stored.SetValue(Crypto::Encrypt(server.Token()));
    Controller().Logout(true, false);
    EXPECT_THAT(events, ElementsAre("logout begins", "login begins", "logout ends"));
    EXPECT_FALSE(Files::TryRead(UserFile()));
    EXPECT_EQ(Preferences::Current().GetInt("remember_me"), 0);
    EXPECT_FALSE(Preferences::Current().HasKey("access_token"));
    EXPECT_FALSE(Preferences::Current().HasKey("Language"));
    EXPECT_EQ(stored.Value(), "");

    // With the launch argument's token left aside, the login service is asked.
    ASSERT_TRUE(StepUntil([this] { return pages.size() == 2; }));
    EXPECT_THAT(pages, ElementsAre("StartPage", "LoginServicePage"));
    EXPECT_FALSE(User::IsLoggedIn());
}

TEST_F(LoginControllerTest, OfflineTheLastUserSignsInAgainForEightDays) {
    ASSERT_TRUE(SignsIn());
    const UserInfo saved = *User::Info();
    // Each run's calendar starts from the system's clock, so this is at most the moment that the next run starts at.
    const auto now = std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
    using namespace std::chrono_literals;

    struct Case {
        std::chrono::hours Ago;
        bool Allowed;
        std::string Expected;
    };
    for (const Case& test :
         {Case{7 * 24h + 23h, true, "login ends"}, Case{-24h, true, "login ends"},
          Case{8 * 24h, true,
               "error: You have been offline for more than a week. Connect to the internet to sign in again."},
          Case{1h, false, "error: We could not reach the server. Check your connection and try again."}}) {
        SCOPED_TRACE(test.Ago.count());
        UserInfo record = saved;
        record.LastLoginTime = now - test.Ago;
        LoginController::SaveCurrentUser(record);
        offlineAllowed = test.Allowed;
        startsOffline = true;
        Relaunch();
        ASSERT_TRUE(StepUntil([this] { return events.size() == 2; }));
        EXPECT_THAT(events, ElementsAre("login begins", test.Expected));
        EXPECT_EQ(User::IsLoggedIn(), test.Expected == "login ends");
    }
}

TEST_F(LoginControllerTest, OfflineOnlyTheSameLearnersProgressIsRestored) {
    ASSERT_TRUE(SignsIn());
    AwaitMoment(AccessMoment::OnLoggedIn);
    ScenarioData::Data()->GetScenario("lifting")->PlayerData.Highscore = 1234;
    Controller().SaveLocalScenarioData();

    for (const std::string account : {"alex", "robin"}) {
        SCOPED_TRACE(account);
        if (account == "robin") {
            UserInfo robin = *LoginController::LoadCurrentUser();
            robin.Username = "robin";
            LoginController::SaveCurrentUser(robin);
        }
        startsOffline = true;
        Relaunch();
        ASSERT_TRUE(SignsIn());
        EXPECT_EQ(ScenarioData::Data()->GetScenario("lifting")->PlayerData.Highscore, account == "alex" ? 1234 : 0);
    }
}

TEST_F(LoginControllerTest, APickerBuildTakesItsPickFromTheLaunchArgumentsWhenTheyAreWhole) {
    WriteResource("safety/Config/PraximBuildConfig.json", R"({"isPickerApp": true})");
    const std::string apiToken = "apiToken=" + server.Setting("apiToken");
    arguments = {"company=sample&product=safety&" + apiToken + "&accessToken=" + server.Token()};
    Relaunch();
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(LoginController::LoadPickerData()->ModuleName, "safety");

    // A company that could not name a folder is refused before anything is kept, and can be picked again.
    log.Allow("cannot name");
    log.Allow("not a valid name");

    arguments = {"company=..&product=safety&" + apiToken + "&accessToken=" + server.Token()};
    Relaunch();
    ASSERT_TRUE(Failed());
    EXPECT_EQ(LoginController::LoadPickerData()->CompanyName, "sample");
    EXPECT_FALSE(User::IsLoggedIn());

    // A module whose content cannot be had ends the same way, rather than waiting for ever.
    log.Allow("elsewhere");
    log.Allow("MissingResourceException");
    arguments = {"company=sample&product=elsewhere&" + apiToken + "&accessToken=" + server.Token()};
    Relaunch();
    ASSERT_TRUE(Failed());
    EXPECT_FALSE(User::IsLoggedIn());
}

// A picker build's retry after a failed start tries the module and token that were picked, and asks for a new pick
// only once the backend has refused that token.
TEST_F(LoginControllerTest, APickerBuildsRetryAfterAFailedStartTriesThePickAgain) {
    log.Allow("users/me");
    log.Allow("401");
    WriteResource("safety/Config/PraximBuildConfig.json", R"({"isPickerApp": true})");
    const std::string apiToken = "apiToken=" + server.Setting("apiToken");
    arguments = {"company=sample&product=safety&" + apiToken + "&accessToken=" + server.Token()};
    Relaunch();
    server.Fail("GET /api/v1/users/me", Server::Fault::Error, LocalServer::Always);
    ASSERT_TRUE(Failed());

    std::exchange(retry, nullptr)();
    ASSERT_TRUE(Failed());
    EXPECT_THAT(pages, IsEmpty()) << "the pick is not asked for again";
    ASSERT_TRUE(LoginController::LoadPickerData());
    EXPECT_EQ(LoginController::LoadPickerData()->ModuleName, "safety");

    server.Heal();
    std::exchange(retry, nullptr)();
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(User::Info()->Username, "alex");
    EXPECT_EQ(App::Info::ModuleName(), "safety");
    EXPECT_THAT(pages, IsEmpty());

    arguments = {"company=sample&product=safety&" + apiToken + "&accessToken=not-a-token"};
    Relaunch();
    ASSERT_TRUE(Failed());
    retry();
    EXPECT_THAT(pages, ElementsAre("LoginServicePage")) << "a refused token is picked again";
    EXPECT_FALSE(LoginController::LoadPickerData());
}

// A second tap while the service's page sends the first does not sign in twice.
TEST_F(LoginControllerTest, TheLoginServiceSendsADoubleSubmitOnce) {
    ASSERT_NO_FATAL_FAILURE(FillInTheServicesPage());
    // A double tap on its "Sign in", at the foot of the screen.
    const Vector2 signIn = *Target::Pixel(270, 896).FixedPosition();
    user.TapAt(signIn);
    user.TapAt(signIn);
    ASSERT_TRUE(SignsIn()) << testing::PrintToString(server.Requests());
    EXPECT_EQ(std::ranges::count(server.Requests(), std::string("POST /login 303")), 1);
}

TEST_F(LoginControllerTest, TheLoginServicesButtonShowsWholeOnATabletHeldUpright) {
    arguments.clear();
    Relaunch();
    CanvasSystem::Current().SetScreenSize({768, 1024});
    ASSERT_TRUE(ShowsLoginPage());
    // The button is 156 canvas units high, 111 pixels at 768 across.
    const auto showsWholeButton = [] {
        const Bitmap& pixels = Require(Scenes::FindComponent<WebView>()).MainTexture()->Pixels();
        return pixels.Width() == 768 && pixels.Height() == 1024 && ShowsWholeButton(pixels, 100);
    };
    EXPECT_TRUE(StepUntil(showsWholeButton, 10));
}

TEST_F(LoginControllerTest, TheLoginServiceSignsInAndItsRememberedTokenGoesWithASignOut) {
    ASSERT_NO_FATAL_FAILURE(FillInTheServicesPage());
    user.Press(Key::Return);
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(Preferences::Current().GetInt("remember_me"), 1);

    // The service remembers the learner at the next start, until they sign out.
    Relaunch();
    ASSERT_TRUE(SignsIn());
    EXPECT_THAT(pages, ElementsAre("LoginServicePage"));
    User::Logout();
    Controller().Logout(true, false);
    ASSERT_TRUE(ShowsLoginPage());
    StepSeconds(2);
    EXPECT_FALSE(User::IsLoggedIn());
}

TEST_F(LoginControllerTest, TheServiceHandsItsResultBackInTheAddressItReturnsTo) {
    arguments.clear();
    Relaunch();
    ASSERT_TRUE(ShowsLoginPage());
    WebView& view = Require(Scenes::FindComponent<WebView>());
    const std::string back = LoginServicePage::SuccessUrl() + "?";

    // A locale that the application has no language for gives English; without a token the page stays.
    log.Allow("does not have a corresponding language");
    Preferences::Current().DeleteKey("Language");
    view.PageFinished.Invoke(200, back + "locale=xx-YY");
    EXPECT_EQ(Preferences::Current().GetString("Language"), "english");
    StepSeconds(1);
    EXPECT_FALSE(User::IsLoggedIn());

    view.PageFinished.Invoke(200, back + "accessToken=" + server.Token("robin") + "&remember_me=TRUE&locale=en-US");
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(User::Info()->Username, "robin");
    EXPECT_EQ(Preferences::Current().GetInt("remember_me"), 1);
    EXPECT_EQ(Crypto::Decrypt(Preferences::Current().GetString("access_token")), server.Token("robin"));
}

TEST_F(LoginControllerTest, ALoginPageThatCannotBeLoadedCanBeAskedForAgain) {
    log.Allow("could not be loaded");
    arguments.clear();
    Relaunch();
    server.Fail("GET /login", Server::Fault::Error);
    user.Tap("Try again");
    user.WaitUntilAbsent("Try again");
    EXPECT_TRUE(ShowsLoginPage());
}

// A sign-in that the service does not take is told in the page's place, never over its form, in the words of what
// failed; trying again sends what the learner typed, and signs in once the service is back.
TEST_F(LoginControllerTest, ASignInThatTheServiceDoesNotTakeIsToldInThePagesPlaceAndSentAgainAsTyped) {
    log.Allow("could not be loaded");
    ASSERT_NO_FATAL_FAILURE(FillInTheServicesPage());
    WebView& view = Require(Scenes::FindComponent<WebView>());
    RunAheadOfStalls();

    // A server that never answers, one that fails, and one that is not there.
    const struct {
        std::optional<Server::Fault> fault;
        const char* says;
        const char* icon;
    } failures[] = {{Server::Fault::Stalled, "sign_on_unreachable", "cloud_off"},
                    {Server::Fault::Error, "info_server_failed", "error_outline"},
                    {std::nullopt, "info_connect_to_orvane_failed", "cloud_off"}};
    bool sent = false;
    for (const auto& [fault, says, icon] : failures) {
        SCOPED_TRACE(says);
        fault ? server.Fail("POST /login", *fault) : server.Stop();
        std::exchange(sent, true) ? user.Tap("Try again") : user.Press(Key::Return);
        ASSERT_TRUE(StepUntil([&] { return Person::Sees(Texts::Get(says)); }, 2 * BrowserPage::StallTimeout));
        EXPECT_FALSE(view.IsShown()) << "over the form";
        EXPECT_EQ(Require(view.Object().Parent()->GetComponentInChildren<Icon>()).Name(), IconName(icon));
        log.Take("could not be loaded");
    }
    server.Start();
    user.Tap("Try again");
    ASSERT_TRUE(SignsIn()) << testing::PrintToString(server.Requests());
    EXPECT_EQ(User::Info()->Username, "alex");
    EXPECT_EQ(std::ranges::count(server.Requests(), std::string("POST /login 303")), 1);
}

// A wrong password is the service's own answer: its page says so above the form, and no failure stands in for it.
TEST_F(LoginControllerTest, AWrongPasswordIsToldOnTheServicesPage) {
    ASSERT_NO_FATAL_FAILURE(FillInTheServicesPage("not-the-password"));
    user.Press(Key::Return);
    ASSERT_TRUE(StepUntil([&] { return std::ranges::count(server.Requests(), std::string("POST /login 401")) == 1; }));
    EXPECT_TRUE(ShowsLoginPage());
    EXPECT_FALSE(Person::Sees("Try again"));
    EXPECT_FALSE(User::IsLoggedIn());
}

TEST_F(LoginControllerTest, TheIdentityProvidersCookieSignsInAndIsKeptEncrypted) {
    arguments.clear();
    loginType = 2;
    Relaunch();
    const LocalPrefsWrapper::String kept("AccessToken");
    ASSERT_TRUE(ShowsLoginPage());
    EXPECT_THAT(pages, ElementsAre("LumoLoginPage"));

    // Only the redirect page itself ends the sign-in, not one with a query.
    WebView& view = Require(Scenes::FindComponent<WebView>());
    view.PageFinished.Invoke(200, LumoLoginPage::RedirectUri() + "?state=1");
    StepSeconds(1);
    EXPECT_FALSE(User::IsLoggedIn());

    user.Type("robin");
    user.Press(Key::Tab);
    user.Type("safety-first");
    user.Press(Key::Return);
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(User::Info()->Username, "robin");
    ASSERT_FALSE(User::AccessToken().empty());
    EXPECT_EQ(kept.Value().find(User::AccessToken()), std::string::npos);
    EXPECT_EQ(Crypto::Decrypt(kept.Value()), User::AccessToken());
    EXPECT_FALSE(view.IsShown());

    // The next start takes the kept token and shows no page.
    pages.clear();
    Relaunch();
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(User::Info()->Username, "robin");
    EXPECT_THAT(pages, IsEmpty());
}

TEST_F(LoginControllerTest, AnIdentityProviderThatCannotBeReachedCanBeAskedForAgain) {
    arguments.clear();
    loginType = 2;
    server.Fail("GET /identity/login", Server::Fault::Error);
    Relaunch();
    // Here no router hides the pages that are not in use.
    Require(Scenes::FindComponent<LoginServicePage>()).Object().SetActive(false);
    Require(Scenes::FindComponent<BrakmoorLoginPage>()).Object().SetActive(false);
    user.Tap("Try again");
    user.WaitUntilAbsent("Try again");
    EXPECT_TRUE(ShowsLoginPage());
}

/// The sign-in through the customer's single sign-on service.
class SingleSignOnTest : public LoginControllerTest {
protected:
    void SetUp() override {
        LoginControllerTest::SetUp();
        arguments.clear();
        loginType = 1;
        // Here no router hides the pages that are not in use.
        Require(Scenes::FindComponent<LumoLoginPage>()).Object().SetActive(false);
        Require(Scenes::FindComponent<LoginServicePage>()).Object().SetActive(false);
    }

    void Relaunch() {
        LoginControllerTest::Relaunch();
        Require(Scenes::FindComponent<LumoLoginPage>()).Object().SetActive(false);
        Require(Scenes::FindComponent<LoginServicePage>()).Object().SetActive(false);
    }

    BrakmoorLoginPage& Page() { return Require(Scenes::FindComponent<BrakmoorLoginPage>()); }

    /// Signs in on the service's own page, which must be showing.
    void SignInAt(const std::string& username) {
        ASSERT_TRUE(ShowsLoginPage());
        user.Type(username);
        user.Press(Key::Tab);
        user.Type("safety-first");
        user.Press(Key::Return);
    }

    std::string Saved() const { return Crypto::Decrypt(BrakmoorLoginPage::SavedIdentifier().Value()); }

    /// What the page's message line says, once it offers to try again.
    std::string FailureShown() {
        if (!StepUntil([this] { return Page().CanRetry(); }, 60)) return "no way on";
        return Page().IsFeedbackVisible() ? Page().Feedback() : "";
    }
};

TEST_F(SingleSignOnTest, SignsInOnTheServicesPageAndAgainWithTheSavedIdentifierUntilItExpires) {
    Relaunch();
    SignInAt("robin");
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(User::Info()->Username, "robin");
    EXPECT_THAT(pages, ElementsAre("BrakmoorLoginPage"));
    const std::string identifier = Saved();
    ASSERT_FALSE(identifier.empty());
    EXPECT_EQ(BrakmoorLoginPage::SavedIdentifier().Value().find(identifier), std::string::npos);

    // A returning user does not see the service's page.
    Relaunch();
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(User::Info()->Username, "robin");
    EXPECT_FALSE(Require(Page().GetComponentInChildren<WebView>(Inactive::Include)).IsShown());

    // An identifier that the service no longer takes asks for the service's page again, and no error.
    server.Query("UPDATE sign_ons SET expires_at = 0");
    Relaunch();
    SignInAt("alex");
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(User::Info()->Username, "alex");
    EXPECT_NE(Saved(), identifier);
    for (const LogKind kind : {LogKind::Info, LogKind::Warning, LogKind::Error, LogKind::Exception}) {
        for (const std::string& line : log.Texts(kind)) EXPECT_EQ(line.find(identifier), std::string::npos) << line;
    }
}

TEST_F(SingleSignOnTest, SigningOutSignsOutOfTheServiceAndForgetsTheIdentifier) {
    Relaunch();
    SignInAt("robin");
    ASSERT_TRUE(SignsIn());
    pages.clear();
    events.clear();
    User::Logout();
    Controller().Logout(false, false);
    EXPECT_THAT(pages, ElementsAre("BrakmoorLoginPage"));
    ASSERT_TRUE(StepUntil([this] { return server.Query("SELECT * FROM sign_ons WHERE user_id > 0").empty(); }));
    EXPECT_EQ(Saved(), "");
    ASSERT_TRUE(StepUntil([this] { return !events.empty() && events.back() == "login begins"; }));
    // The next sign-in starts on the service's page.
    SignInAt("alex");
    ASSERT_TRUE(SignsIn());
    EXPECT_EQ(User::Info()->Username, "alex");
}

TEST_F(SingleSignOnTest, AServiceThatFailsOrIsSilentIsToldWithAWayOn) {
    log.Allow("sign-on service failed");
    server.Fail("GET /sso/mobile_backend/session/new.json", Server::Fault::Error);
    Relaunch();
    EXPECT_EQ(FailureShown(), Texts::Get("info_server_failed"));
    log.Take("500");

    server.Fail("GET /sso/mobile_backend/session/new.json", Server::Fault::Stalled);
    RunAheadOfStalls();
    Page().Retry();
    EXPECT_EQ(FailureShown(), Texts::Get("sign_on_unreachable"));

    server.Heal();
    Page().Retry();
    SignInAt("robin");
    ASSERT_TRUE(SignsIn());
}

TEST_F(SingleSignOnTest, AnIdentifierThatTheBackendRefusesSaysSoSignsOutAndOffersTheApp) {
    log.Allow("sign-on service failed");
    Relaunch();
    SignInAt("robin");
    ASSERT_TRUE(SignsIn());
    server.Query("UPDATE sign_ons SET user_id = 424242");
    Relaunch();
    std::vector<std::string> opened;
    SystemBrowser::Intercept({this, [&opened](const std::string& address) { opened.push_back(address); }});
    ASSERT_TRUE(StepUntil([this] { return Page().IsFeedbackVisible(); }));
    EXPECT_EQ(Page().Feedback(), Texts::Get("no_access_to_app"));
    EXPECT_EQ(FailureShown(), Texts::Get("no_access_to_app"));
    EXPECT_THAT(opened, ElementsAre("https://example.com/"));
    EXPECT_EQ(Saved(), "");
    EXPECT_FALSE(User::IsLoggedIn());
    log.Take("403");
}

TEST_F(LoginControllerTest, AnotherCustomersSignInPageIsNotInThisBuild) {
    log.Allow("No support for in game login");
    arguments.clear();
    loginType = 3;
    Relaunch();
    ASSERT_TRUE(Failed());
    EXPECT_FALSE(User::IsLoggedIn());
}

}  // namespace
}  // namespace Praxim
