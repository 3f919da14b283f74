// The part of `LoginController` that turns an access token into a signed-in user with content.

#include <fmt/format.h>

#include "app/duel/DuelCache.h"
#include "app/duel/DuelOutbox.h"
#include "app/shell/config/PraximProjectConfig.h"
#include "app/startup/BrakmoorLoginPage.h"
#include "app/startup/LoginController.h"
#include "app/startup/LoginEvents.h"
#include "app/startup/LoginServicePage.h"
#include "app/startup/LumoLoginPage.h"
#include "app/startup/PlaythroughCache.h"
#include "app/startup/SignInShell.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/platform/Preferences.h"
#include "framework/backend/api/API.h"
#include "framework/backend/api/ApiRequestException.h"
#include "framework/backend/requests/ProductRequests.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/Notification.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/services/launch/CommandLineUtility.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

// One for each `IncrementLoading` of a sign-in in which nothing fails: three in `InitializeWith`
// (language, avatars, schedule) and four in `ContinueSignedIn` (bots, results, upload, finish). A
// step that is added or removed there has to change this number too.
constexpr int LoadingSteps = 7;
constexpr float PauseBeforeUserSeconds = 0.3f;
constexpr int ScheduleTimeoutSeconds = 15;

// Like the helpers below, it looks the hook up at each call and does nothing when the shell has
// not set it.
void ShowLoading(const std::string& token, int steps) {
    if (const auto& show = SignInShell::Current().ShowLoading) show(Texts::Get(token), steps);
}

void IncrementLoading() {
    if (const auto& increment = SignInShell::Current().IncrementLoading) increment();
}

void HideLoading() {
    if (const auto& hide = SignInShell::Current().HideLoading) hide();
}

void ShowSplashScreen(bool show) {
    if (const auto& splash = SignInShell::Current().ShowSplashScreen) splash(show);
}

/// The shell's part of a step, or nothing to do where it has none.
Promise Run(const Delegate<Promise()>& step) {
    return step ? step() : Promise::Resolved();
}

/// Whether the backend refused the token itself, rather than failing to answer.
bool IsRefusedToken(const Error& error) {
    // An error of another type gives null here and counts as not refused. So a 401 or 403 is a
    // refusal, while a 500 is not.
    const auto* refusal = error.As<ApiRequestException>();
    return refusal && (refusal->StatusCode() == 401 || refusal->StatusCode() == 403);
}

}  // namespace

// Runs one sign-in attempt as a chain: token, user, language, content, avatars, schedule. Each
// step starts when the one before has resolved, and the first failure skips the rest up to
// `firstCatch`. What happens next depends only on whether there is a user: a schedule that could
// not be fetched does not stop the sign-in, a token that gave no user does.
void LoginController::InitializeWith(ProductInfo info) {
    // The Halmby portal's edition rule belongs to an edition that this build does not have.
    if (!hasLoggedOutOnce && !isPickerApp) {
        ScenarioData::DeeplinkScenarioCategory() = CommandLineUtility::TryGetArg("scenarioCategory").value_or("");
    }
    PromiseOf<std::string> token = GetAccessTokenFromCommandLineOrPrefs();
    // Only a promise that is already rejected at this point leads to the sign-in page. One that is
    // rejected later ends in `firstCatch`.
    if (token.IsRejected()) token = RunNormalLoginFlow(info);

    const auto withToken = [this](const std::string& accessToken) {
        ShowSplashScreen(false);
        // `RunNormalLoginFlow` hands this to the login service page; with a token in hand, the
        // request to log out first is spent.
        logoutNext = false;
        ShowLoading("info_downloading_data", LoadingSteps);
        return Execute::Promise::Wait(PauseBeforeUserSeconds).Then(this, [this, accessToken] {
            return InitializeWithAccessToken(accessToken);
        });
    };
    // `info` is copied into the callback, which runs after this method has returned.
    const auto withUser = [this, info](const std::shared_ptr<User>& user) { OnUserSignedIn(user, info); };
    const auto languageChosen = [] {
        // Shown again because the language choice may have hidden it.
        ShowLoading("info_downloading_data", LoadingSteps);
        IncrementLoading();
        return ResourceProvider::WhenCompleted(AccessMoment::OnLoggedIn);
    };
    const auto contentTaken = [] {
        IncrementLoading();
        return Run(SignInShell::Current().LoadAvatarData);
    };
    const auto avatarsTaken = [this] {
        IncrementLoading();
        return GetScheduleId();
    };
    // Catching lets the chain go on to `continueIfSignedIn`, which gets no error of its own and so
    // reads the one kept in `failure`.
    const auto firstCatch = [this](const Error& error) {
        Logger::Exception(error);
        failure = error;
    };
    const auto continueIfSignedIn = [this] {
        // Without a user the rest would only pretend: the sign-in has failed, and is offered again.
        if (!User::IsLoggedIn()) return OnSignInFailed(failure);
        ContinueSignedIn();
    };
    // Cleared before the chain starts, so that an earlier attempt's error is not taken for this
    // one's.
    failure = {};
    token.Then(this, withToken)
        .Then(this, withUser)
        .Then(this, [this] { return SelectLanguageIfNeeded(true); })
        .Then(this, languageChosen)
        .Then(this, contentTaken)
        .Then(this, avatarsTaken)
        .Catch(this, firstCatch)
        .Then(this, continueIfSignedIn)
        .Done();
}

// The second half of the sign-in, in which a user is certain. Failing bots are logged and the
// results are still fetched. Failing results skip the upload, but `finish` still runs. From
// `finish` on, a failure goes to `OnInitializationError`, and `OnLoginCompleted` is not reached if
// it comes before it.
void LoginController::ContinueSignedIn() {
    const auto duelBots = [] {
        IncrementLoading();
        return DuelCache::Instance().CacheBots();
    };
    const auto scenarioResults = [] {
        IncrementLoading();
        return ScenarioData::GetPlayerData();
    };
    const auto upload = [] {
        IncrementLoading();
        // Has to come before the upload, so that queued plays that the received progress already
        // holds are not counted again when they are confirmed. It is reached only when that
        // progress did arrive, as a failure in `scenarioResults` passes this step by.
        PlaythroughCache::Instance().ProgressReceivedFromBackend();
        // Duels finished while their request failed go with the plays, each once.
        return PlaythroughCache::Instance().UploadUnresolvedGames().Then(
            [] { return DuelOutbox::Instance().SendPending(); });
    };
    const auto finish = [this] {
        IncrementLoading();
        // Hidden first, since `CheckDepartment` may ask the user for a choice.
        HideLoading();
        return CheckDepartment();
    };
    Promise::Resolved()
        .Then(this, duelBots)
        .Catch(this, [](const Error& error) { Logger::Exception(error); })
        .Then(this, scenarioResults)
        .Then(this, upload)
        .Catch(this, [](const Error& error) { Logger::Exception(error); })
        .Then(this, finish)
        .Then(this, &LoginController::DownloadInitialResources)
        .Then(this, &LoginController::OnLoginCompleted)
        .Catch(this, &LoginController::OnInitializationError)
        .Done();
}

// Picks the sign-in page by the configured login type, which is 0 when the shell has no hook for
// it, and returns the promise of the token that the page will get. A type without a page gives a
// rejected promise rather than a throw, so it takes the same way through the chain as a failed
// sign-in.
PromiseOf<std::string> LoginController::RunNormalLoginFlow(const ProductInfo& info) {
    SignInShell& shell = SignInShell::Current();
    const int loginType = shell.GetLoginType ? shell.GetLoginType() : 0;
    if (loginType == static_cast<int>(LoginType::Lumo)) {
        Logger::Info("Show the identity provider's sign-in");
        if (shell.ShowSplashScreen) shell.ShowSplashScreen(false);
        if (shell.ShowPage) shell.ShowPage("LumoLoginPage");
        return Require(lumoLoginPage).LoginAndGetAccessToken(info);
    }
    if (loginType == static_cast<int>(LoginType::Brakmoor)) {
        if (shell.ShowSplashScreen) shell.ShowSplashScreen(false);
        if (shell.ShowPage) shell.ShowPage("BrakmoorLoginPage");
        return Require(brakmoorLoginPage).LoginAndGetAccessToken();
    }
    if (loginType != static_cast<int>(LoginType::LoginService)) {
        return PromiseOf<std::string>::Rejected(NotSupportedException("No support for in game login"));
    }
    Logger::Info("Show login service");
    if (shell.ShowPage) shell.ShowPage("LoginServicePage");
    return Require(loginServicePage).LoginAndGetAccessToken(logoutNext);
}

PromiseOf<std::shared_ptr<User>> LoginController::InitializeWithAccessToken(std::string accessToken) {
    Logger::Info("Initializing with access token: ");
    // Held back until `OnUserSignedIn` lifts it; the chain waits for this same moment in
    // `languageChosen`.
    ResourceProvider::SuspendMoment(AccessMoment::OnLoggedIn);
    return User::Initialize(std::move(accessToken)).Then(this, [](const std::shared_ptr<User>& user) {
        Logger::Info("Welcome user: " + user->Record().FirstName);
        return user;
    });
}

void LoginController::OnUserSignedIn(const std::shared_ptr<User>& user, const ProductInfo& info) {
    ResourceProvider::UnsuspendMoment(AccessMoment::OnLoggedIn);
    SaveCurrentUser(user->Record());
    // The pointer is to the copy that the chain's callback holds, so the hook must not keep it.
    if (const auto& signedIn = SignInShell::Current().PlayerSignedIn) signedIn(user, &info);
}

// With one language or none there is nothing to choose. Otherwise a stored choice is applied
// without asking, and the user is asked only when nothing is stored. With "DE" stored and "en" in
// use, the language is set to "de".
Promise LoginController::SelectLanguageIfNeeded(bool hideLoading) {
    const SignInShell& shell = SignInShell::Current();
    if (!shell.Languages || shell.Languages().size() <= 1) return Promise::Resolved();
    const std::string stored = Preferences::Current().GetString("Language");
    if (stored.empty()) {
        ShowSplashScreen(false);
        if (hideLoading) HideLoading();
        return Run(shell.SelectLanguage);
    }
    if (stored != App::State::Language()) App::State::SetLanguage(Strings::ToLowerAscii(stored));
    return Promise::Resolved();
}

Promise LoginController::GetScheduleId() {
    // The schedules live on the production backend, whichever one is in use.
    ApiWebRequestFactory factory = API::GetRequestFactory();
    // `factory` is a local copy, so the other requests keep their own address.
    factory.BaseUrl = API::Url(BackendEnvironment::Production);
    return ApiRequestUtility::Request(factory, ScheduleIdRequest(), ScheduleTimeoutSeconds)
        .Then(this, [](const ApiRequestResponse<ScheduleIdContainer>& answer) {
            // An answer without a schedule leaves the id as it was.
            if (answer.Response.Shedule) App::Info::SetScheduleId(answer.Response.Shedule->Id);
        });
}

Promise LoginController::CheckDepartment() {
    const std::shared_ptr<UserInfo> info = User::Info();
    // The user is asked only when there is a user record and its department is empty.
    if (!info || !info->Department.empty()) return Promise::Resolved();
    return Run(SignInShell::Current().SelectDepartment);
}

// Fetches the picture of the first category, and only when scenarios are chosen on a map. No
// catalogue, another kind of selection or no categories counts as done, so the sign-in goes on.
Promise LoginController::DownloadInitialResources() {
    const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
    if (!catalogue || catalogue->ScenarioSelectionType != ScenarioData::SelectionType::Map) return Promise::Resolved();
    const auto categories = catalogue->GetAllCategories();
    if (categories.empty()) return Promise::Resolved();
    // Only fetched, so that the map opens on it, and not decoded: the map decodes it at the size that it shows it.
    return VersionedSprite::Fetch(categories.front()->Background.Image);
}

// Ends an attempt that gave no user. After a 401 or 403, a token that was stored or picked is
// dropped, as it would be refused again; after any other error it is kept for the next attempt.
// The failure is published last, when the state that the next attempt starts from is settled.
void LoginController::OnSignInFailed(const Error& error) {
    HideLoading();
    // A token that was refused is not tried again; one that could not be checked is.
    retrySkipsCommandLine = IsRefusedToken(error);
    if (tokenIsStored && IsRefusedToken(error)) {
        Logger::Warning("The backend refused the stored access token, which is forgotten.");
        ResetStoredAccessToken(skipCommandLineLogin);
    }
    if (tokenIsPicked && IsRefusedToken(error)) {
        Logger::Warning("The backend refused the picked access token: the next attempt picks again.");
        ClearStoredPickerData();
    }
    PublishFailureToConnect();
}

void LoginController::OnLoginCompleted() {
    Logger::Info("Login completed");
    // A simulated sign-in does not count as completed, even with a user.
    signInCompleted = User::IsLoggedIn() && !isSimulated;
    EventBus::Unsubscribe<ErrorNotification>({this, &LoginController::AlertErrorToUser});
    alertSubscribed = false;
    HideLoading();
    // Published after the flags are set and the loading display is hidden, so that listeners find
    // the sign-in finished.
    EventBus::Publish(LoginEvent::End());
}

// Gets failures from `finish` onwards; those of the earlier steps have been logged by the catches
// before it and are not shown to the user from here.
void LoginController::OnInitializationError(const Error& error) {
    Logger::Exception(error);
    PublishErrorNotification("Critical Error", "Something happened that is not supposed to happen, please contact " +
                                                   Deployment::Current().SupportEmail);
}

}  // namespace Praxim
