// The part of `LoginController` that signs the last user in again without a connection.

#include <chrono>

#include "app/startup/LoginController.h"
#include "app/startup/SignInShell.h"
#include "engine/core/Logger.h"
#include "framework/backend/user/User.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

constexpr int OfflineDays = 8;
constexpr float PauseAfterSignInSeconds = 1;

}  // namespace

void LoginController::StartOfflineLogin() {
    const auto configured = [] {
        const auto& whenConfigured = SignInShell::Current().WhenConfigured;
        return whenConfigured ? whenConfigured() : Promise::Resolved();
    };
    ResourceProvider::WhenCompleted(AccessMoment::BeforeLogin)
        .Then(this, configured)
        .Then(this, &LoginController::SignInOffline)
        .Catch(this, &LoginController::OnCatchAll)
        .Done();
}

void LoginController::SignInOffline() {
    SignInShell& shell = SignInShell::Current();
    if (!shell.HasFeature || !shell.HasFeature("PlayOffline")) {
        return PublishErrorNotification({}, Texts::Get("info_connect_to_orvane_failed"));
    }
    const std::optional<UserInfo> record = LoadCurrentUser();
    if (!record) return Logger::Error("Could not load local user");
    const auto now = std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
    if (std::chrono::floor<std::chrono::days>(now - record->LastLoginTime).count() >= OfflineDays) {
        return PublishErrorNotification({}, Texts::Get("info_login_timed_out"));
    }

    connectedToOrvaneServer.Invoke();
    if (shell.ShowSplashScreen) shell.ShowSplashScreen(false);
    const auto signIn = [record = *record] {
        const std::shared_ptr<User> user = User::InitializeWith(record);
        SignInShell& shell = SignInShell::Current();
        if (shell.ShowLoading) shell.ShowLoading(Texts::Get("logging_in"), 0);
        if (shell.PlayerSignedIn) shell.PlayerSignedIn(user, nullptr);
        return ResourceProvider::WhenCompleted(AccessMoment::OnLoggedIn);
    };
    const auto pause = [] {
        // The scenario results kept on the device come with the catalogue.
        if (const auto& hide = SignInShell::Current().HideLoading) hide();
        return Execute::Promise::Wait(PauseAfterSignInSeconds);
    };
    ResourceProvider::WhenCompleted(AccessMoment::BeforeLogin)
        .Then(this, signIn)
        .Then(this, pause)
        .Then(this, &LoginController::OnLoginCompleted)
        .Catch(this, &LoginController::OnInitializationError)
        .Done();
}

}  // namespace Praxim
