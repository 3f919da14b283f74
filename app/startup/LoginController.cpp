#include "app/startup/LoginController.h"

#include <utility>

#include <fmt/format.h>

#include "app/shell/QuizMaster.h"
#include "app/shell/config/PraximProjectConfig.h"
#include "app/startup/BrakmoorLoginPage.h"
#include "app/startup/DeviceFiles.h"
#include "app/startup/InternetConnection.h"
#include "app/startup/LoginEvents.h"
#include "app/startup/LoginServicePage.h"
#include "app/startup/LumoLoginPage.h"
#include "app/startup/PlaythroughCache.h"
#include "app/startup/SignInShell.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "framework/backend/api/API.h"
#include "framework/backend/api/ApiRequestException.h"
#include "framework/backend/requests/ProductRequests.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/Notification.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/content/ContentPaths.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/launch/CommandLineUtility.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/storage/Crypto.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

constexpr int ProductInfoTimeoutSeconds = 15;

std::string FirstArgument(std::string_view first, std::string_view second) {
    std::string value = CommandLineUtility::TryGetArg(first).value_or("");
    return value.empty() ? CommandLineUtility::TryGetArg(second).value_or("") : value;
}

}  // namespace

void LoginController::Describe(TypeBuilder<LoginController>& type) {
    type.Base<Component>()
        .Field("brakmoorLoginPage", &LoginController::brakmoorLoginPage)
        .Field("lumoLoginPage", &LoginController::lumoLoginPage)
        .Field("loginServicePage", &LoginController::loginServicePage)
        .Field("ConnectedToOrvaneServer", &LoginController::connectedToOrvaneServer)
        .Method("Logout", &LoginController::Logout);
}

void LoginController::OnCreated() {
    // The splash screen, the sign-in pages and their failures come before the sign-in's language step.
    App::State::RestoreChosenLanguage();
    CommandLineUtility::Initialize();
    if (const std::optional<PraximBuildConfig> build = PraximBuildConfig::Load()) {
        isPickerApp = build->IsPickerApp;
        QuizMaster::SetIsPickerApp(isPickerApp);
        VersionHandler::Instance().SetShouldCacheText(false);
    }
}

void LoginController::OnFirstFrame() {
    storedAccessToken.emplace("AccessToken");
    PlaythroughCache::Instance().Init();
    // Probes for the whole run, for those who ask whether results can be sent.
    InternetConnection::Instance();
    CommandLineUtility::WaitForDeeplink().Then(this, &LoginController::StartLogin).Done();
}

void LoginController::SubscribeAlert() {
    // Each attempt shows its first failure, and offers to try again.
    if (std::exchange(alertSubscribed, true)) return;
    EventBus::Subscribe<ErrorNotification>({this, &LoginController::AlertErrorToUser});
}

void LoginController::StartLogin() {
    if (DeveloperSettings::SimulatesSignedInUser()) {
        isSimulated = true;
        connectedToOrvaneServer.Invoke();
        if (auto& splash = SignInShell::Current().ShowSplashScreen) splash(false);
        const std::shared_ptr<User> user = User::CreateSimulatedUser();
        if (auto& signedIn = SignInShell::Current().PlayerSignedIn) signedIn(user, nullptr);
        ResourceProvider::WhenCompleted(AccessMoment::OnLoggedIn)
            .Then(this, &LoginController::OnLoginCompleted)
            .Catch(this, &LoginController::OnInitializationError)
            .Done();
        return;
    }
    Startup();
}

void LoginController::Startup() {
    Logger::Info("Starting up...");
    SubscribeAlert();
    EventBus::Publish(LoginEvent::Begin());
    if (App::State::IsOffline()) {
        const std::optional<PickProjectData> pick = isPickerApp ? LoadPickerData() : std::nullopt;
        if (!pick) return StartOfflineLogin();
        HandlePickerData(*pick)
            .Then(this, &LoginController::StartOfflineLogin)
            .Catch(this, &LoginController::OnCatchAll)
            .Done();
        return;
    }
    const auto askForProduct = [] { return API::Request(ProductInfoRequest(), ProductInfoTimeoutSeconds); };
    const auto withProduct = [this](const ApiRequestResponse<ProductInfo>& answer) {
        OnProductInfoAvailable(answer.Response);
    };
    ResourceProvider::WhenCompleted(AccessMoment::BeforeLogin)
        .Then(this, &LoginController::LoginAndSelectProductIfPickerApp)
        .Then(this, askForProduct)
        .Then(this, withProduct)
        .Catch<InvalidApiTokenException>(this, &LoginController::OnInvalidApiKey)
        .Catch(this, &LoginController::OnCatchAll)
        .Done();
}

Promise LoginController::LoginAndSelectProductIfPickerApp() {
    SignInShell& shell = SignInShell::Current();
    if (!isPickerApp) {
        if (shell.UpdateTheme) shell.UpdateTheme();
        return Promise::Resolved();
    }
    if (!hasLoggedOutOnce) {
        if (std::optional<PickProjectData> pick = GetPickerInfoFromCommandLine()) return HandlePickerData(*pick);
    } else if (pickTaken) {
        // A retry after a failed start: nobody signed out, so the same module and token are tried again.
        Logger::Info("Trying the picked company and module again");
        return HandlePickerData(*pickTaken);
    }
    connectedToOrvaneServer.Invoke();
    Logger::Info("Show login service and pick product");
    if (shell.ShowPage) shell.ShowPage("LoginServicePage");
    const std::optional<std::string> company =
        hasLoggedOutOnce ? std::optional(App::Info::ClientCompanyName()) : std::nullopt;
    return Require(loginServicePage)
        .LoginAndSelectProduct(logoutNext, company)
        .Then(this, [this](const PickProjectData& pick) { return HandlePickerData(pick); });
}

std::optional<PickProjectData> LoginController::GetPickerInfoFromCommandLine() const {
    PickProjectData pick{
        .ModuleName = FirstArgument("picked_product", "product"),
        .CompanyName = FirstArgument("company_name_key", "company"),
        .AccessToken = FirstArgument("access_token", "accessToken"),
        .ApiToken = FirstArgument("api_token", "apiToken"),
    };
    Logger::Info("Company: " + pick.CompanyName);
    Logger::Info("Product: " + pick.ModuleName);
    if (pick.ModuleName.empty() || pick.CompanyName.empty() || pick.AccessToken.empty() || pick.ApiToken.empty()) {
        return std::nullopt;
    }
    return pick;
}

Promise LoginController::HandlePickerData(PickProjectData pick) {
    // They name folders of the content cache, so what it would refuse is refused before anything is kept.
    if (!ContentPaths::IsSafeName(pick.ModuleName) || !ContentPaths::IsSafeName(pick.CompanyName)) {
        return Promise::Rejected(ArgumentException("The picked company or module is not a valid name."));
    }
    SavePickerData(pick);
    const bool changed =
        pick.ModuleName != App::Info::ModuleName() || pick.CompanyName != App::Info::ClientCompanyName();
    App::Info::SetModuleName(pick.ModuleName);
    App::Info::SetClientCompanyName(pick.CompanyName);
    API::SetToken(pick.ApiToken);
    std::string& category = ScenarioData::DeeplinkScenarioCategory();
    category = pick.ScenarioCategory.value_or("");
    if (category.empty() && !hasLoggedOutOnce)
        category = CommandLineUtility::TryGetArg("scenarioCategory").value_or("");
    pickerAppAccessToken = pick.AccessToken;
    pickTaken = std::move(pick);
    Logger::Info("Took the picked company and module.");
    return changed ? ReloadDataAfterPickerApp() : Promise::Resolved();
}

Promise LoginController::ReloadDataAfterPickerApp() {
    const auto restart = [] {
        ResourceProvider::RestartMoment(AccessMoment::BeforeLogin);
        return ResourceProvider::WhenCompleted(AccessMoment::BeforeLogin);
    };
    const auto apply = [] {
        SignInShell& shell = SignInShell::Current();
        if (shell.UpdateFromConfig) shell.UpdateFromConfig();
        if (shell.UpdateTheme) shell.UpdateTheme();
    };
    return Execute::RoutineAsPromise(VersionHandler::Instance().ReadVersions()).Then(this, restart).Then(this, apply);
}

void LoginController::SavePickerData(const std::optional<PickProjectData>& pick) {
    DeviceFiles::Write(DeviceFiles::CurrentPick, pick);
}

std::optional<PickProjectData> LoginController::LoadPickerData() {
    return DeviceFiles::Read<PickProjectData>(DeviceFiles::CurrentPick);
}

void LoginController::ClearStoredPickerData() {
    if (!isPickerApp && !Files::TryRead(DeviceFiles::Path(DeviceFiles::CurrentPick))) return;
    SavePickerData(std::nullopt);
    ScenarioData::DeeplinkScenarioCategory().clear();
    API::SetToken("");
    pickerAppAccessToken.reset();
    pickTaken.reset();
}

void LoginController::SaveCurrentUser(const UserInfo& record) {
    DeviceFiles::Write(DeviceFiles::CurrentUser, record);
}

std::optional<UserInfo> LoginController::LoadCurrentUser() {
    return DeviceFiles::Read<UserInfo>(DeviceFiles::CurrentUser);
}

void LoginController::OnProductInfoAvailable(const ProductInfo& info) {
    if (!info.Company) {
        // Signing out and in again would get the same answer, for ever: the learner is told, and may try again.
        throw InvalidOperationException("The backend knows no company for this application.");
    }
    if (const std::optional<int> id = Strings::ParseNumber<int>(info.Company->Id)) {
        App::Info::SetCompanyId(*id);
    } else {
        Logger::Error("Unable to parse " + info.Company->Id + " into a valid company id.");
    }
    App::Info::SetProductId(info.Product ? info.Product->Id : 0);
    Logger::Info(fmt::format("CompanyId: {} - ProductId: {}", App::Info::CompanyId(), App::Info::ProductId()));
    for (const ScenarioNameToken& scenario : info.Scenarios) {
        ScenarioData::ScenarioIdTranslations()[scenario.Token] = scenario.Id;
    }
    InitializeWith(info);
    connectedToOrvaneServer.Invoke();
}

void LoginController::OnInvalidApiKey(const Error& error) {
    Logger::Error("OnInvalidApiKey() " +
                  Require(error.As<InvalidApiTokenException>()).Definition().GetPopulatedRequestUrl());
    // The picked module's key was refused: a retry lets the learner pick again rather than send it once more.
    ClearStoredPickerData();
    Texts::Loaded()
        .Then(this,
              [this] {
                  PublishErrorNotification(Texts::Get("login_error_invalid_api_key_title"),
                                           Texts::Get("login_error_invalid_api_key_description"));
              })
        .Done();
}

void LoginController::OnCatchAll(const Error& error) {
    Logger::Exception(error);
    // Nothing here says that the token is wrong, so trying again takes it again.
    retrySkipsCommandLine = false;
    PublishFailureToConnect();
}

void LoginController::PublishFailureToConnect() {
    const ActionOf<bool> publish{
        this, [this](bool reached) {
            Texts::Loaded()
                .Then(this,
                      [this, reached] {
                          PublishErrorNotification(
                              {}, Texts::Get(reached ? "info_server_failed" : "info_connect_to_orvane_failed"));
                      })
                .Done();
        }};
    if (App::State::IsOffline()) return publish(false);
    // A device on a network may still not reach the server: only a server that answers now is what failed, and then
    // the learner's connection is not to blame.
    InternetConnection::Instance().CheckInternetConnectionNow(publish);
}

void LoginController::PublishErrorNotification(const std::string& title, const std::string& content) {
    EventBus::Publish<ErrorNotification>(content, title);
}

void LoginController::AlertErrorToUser(ErrorNotification& notification) {
    EventBus::Unsubscribe<ErrorNotification>({this, &LoginController::AlertErrorToUser});
    alertSubscribed = false;
    Logger::Warning(notification.TitleContent + " - " + notification.TextContent + " - " + notification.ToString());
    SignInShell& shell = SignInShell::Current();
    const Action retry{this, [this, skip = std::exchange(retrySkipsCommandLine, true)] { Logout(skip, false); }};
    if (shell.SetClickToHide) {
        // The splash screen would cover the way on.
        if (shell.ShowSplashScreen) shell.ShowSplashScreen(false);
        const std::string& said = notification.TextContent;
        shell.SetClickToHide(said.empty() ? Texts::Get("Info_connecting_to_orvane_failed") : said,
                             Texts::Get("btn_continue"), retry);
    }
}

void LoginController::StoreAccessToken(const std::string& accessToken) {
    if (storedAccessToken) storedAccessToken->SetValue(Crypto::Encrypt(accessToken));
}

void LoginController::ResetStoredAccessToken(bool skipCommandLine) {
    if (storedAccessToken) storedAccessToken->SetValue("");
    skipCommandLineLogin = skipCommandLine;
}

PromiseOf<std::string> LoginController::GetAccessTokenFromCommandLineOrPrefs() {
    tokenIsStored = false;
    tokenIsPicked = false;
    if (!hasLoggedOutOnce && User::IsLoggedIn() && !User::AccessToken().empty()) {
        Logger::Info("Using the access token of the sign-in scene");
        return PromiseOf<std::string>::Resolved(User::AccessToken());
    }
    if (pickerAppAccessToken && !pickerAppAccessToken->empty()) {
        Logger::Info("Using the access token of the product picker");
        tokenIsPicked = true;
        return PromiseOf<std::string>::Resolved(*pickerAppAccessToken);
    }
    if (std::string extra = CommandLineUtility::GetAndroidExtra("accessToken"); !extra.empty()) {
        Logger::Info("Using the access token of the launch intent");
        return PromiseOf<std::string>::Resolved(std::move(extra));
    }
    if (skipCommandLineLogin) {
        Logger::Info("Skipping the access token of the launch arguments");
    } else if (std::string argument = CommandLineUtility::TryGetArg("accessToken").value_or(""); !argument.empty()) {
        Logger::Info("Using the access token of the launch arguments");
        ResetStoredAccessToken(false);
        return PromiseOf<std::string>::Resolved(std::move(argument));
    }
    const std::string stored = storedAccessToken ? storedAccessToken->Value() : std::string();
    if (!stored.empty()) {
        try {
            Logger::Info("Using the stored access token");
            tokenIsStored = true;
            return PromiseOf<std::string>::Resolved(Crypto::Decrypt(stored));
        } catch (...) {
            Logger::Warning("The stored access token could not be read, and is forgotten: " +
                            Error::Current().Message());
            ResetStoredAccessToken(skipCommandLineLogin);
            tokenIsStored = false;
        }
    }
    return PromiseOf<std::string>::Rejected(InvalidOperationException("No access-token found in command line"));
}

void LoginController::Logout(bool skipCommandline, bool resetHasLoggedOutOnce) {
    // After an attempt that failed nobody is signed in: this only tries again, as the first start did, over the
    // connecting screen rather than a home page with no one on it. The learner's language, their record, the pick and
    // the token that signed them in stay, so that the attempt asks only what the failed one had not asked yet, a retry
    // without a network still reaches their home, and a server that failed once does not make them sign in or pick
    // again. A token or a pick that the backend refused was forgotten when it was refused.
    const bool signedIn = signInCompleted || User::IsLoggedIn();
    hasLoggedOutOnce = !resetHasLoggedOutOnce;
    if (signedIn) {
        ClearStoredPickerData();
        Preferences::Current().DeleteKey("Language");
    }
    EventBus::Publish(LogoutEvent::Begin());
    // The next attempt asks again for what the last one could not have, the server's version list among it.
    ResourceProvider::RetryFailedMoments();
    ResourceProvider::RestartMoment(AccessMoment::OnLoggedIn);
    signInCompleted = false;
    SignInShell& shell = SignInShell::Current();
    if (!signedIn) {
        if (shell.ShowSplashScreen) shell.ShowSplashScreen(true);
        skipCommandLineLogin = skipCommandline;
        Startup();
        EventBus::Publish(LogoutEvent::End());
        return;
    }
    // Whoever signed out is not to be signed in again by what was kept for them.
    LoginServicePage::ForgetRememberedToken();
    DeviceFiles::Remove(DeviceFiles::CurrentUser);
    if (shell.GetLoginType && shell.GetLoginType() == static_cast<int>(LoginType::Brakmoor) && brakmoorLoginPage) {
        if (shell.ShowPage) shell.ShowPage("BrakmoorLoginPage");
        brakmoorLoginPage->Logout()
            .Catch(this,
                   [](const Error& error) {
                       // The saved identifier is gone all the same, so the next sign-in asks the service again.
                       Logger::Warning("Signing out of the sign-on service failed: " + error.Message());
                   })
            .Then(this, &LoginController::Startup)
            .Done();
    } else {
        if (shell.ShowPage) shell.ShowPage("StartPage");
        logoutNext = true;
        ResetStoredAccessToken(skipCommandline);
        Startup();
    }
    EventBus::Publish(LogoutEvent::End());
}

}  // namespace Praxim
