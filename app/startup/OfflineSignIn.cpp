// The part of `LoginController` that signs the last user in again without a connection.

#include <chrono>

#include "app/startup/DeviceFiles.h"
#include "app/startup/LoginController.h"
#include "app/startup/PlaythroughCache.h"
#include "app/startup/SignInShell.h"
#include "engine/core/Logger.h"
#include "engine/scene/Time.h"
#include "framework/backend/user/User.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

// Counted in whole days since the last sign-in: after 7 days and 23 hours the count is 7 and the
// user gets in, after exactly 8 days it is refused.
constexpr int OfflineDays = 8;
constexpr float PauseAfterSignInSeconds = 1;

}  // namespace

void LoginController::StartOfflineLogin() {
    // Without a hook the chain goes on at once. The hook is looked up when this step runs, not
    // when the chain is built.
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
    // Refusals that say nothing of the token, which a try with the network back takes again.
    retrySkipsCommandLine = false;
    // A shell that has no way to answer counts as one without the feature.
    if (!shell.HasFeature || !shell.HasFeature("PlayOffline")) {
        return PublishErrorNotification({}, Texts::Get("info_connect_to_orvane_failed"));
    }
    const std::optional<UserInfo> record = LoadCurrentUser();
    if (!record) return Logger::Error("Could not load local user");
    const auto now = std::chrono::floor<std::chrono::microseconds>(Time::UtcNow());
    if (std::chrono::floor<std::chrono::days>(now - record->LastLoginTime).count() >= OfflineDays) {
        return PublishErrorNotification({}, Texts::Get("info_login_timed_out"));
    }

    // Comes after all the refusals, so a refused sign-in neither reports a connection nor touches
    // the splash screen here.
    connectedToOrvaneServer.Invoke();
    if (shell.ShowSplashScreen) shell.ShowSplashScreen(false);
    // The record is captured by value because this step runs after SignInOffline has returned and
    // its local is gone.
    const auto signIn = [record = *record] {
        const std::shared_ptr<User> user = User::InitializeWith(record);
        SignInShell& shell = SignInShell::Current();
        if (shell.ShowLoading) shell.ShowLoading(Texts::Get("logging_in"), 0);
        if (shell.PlayerSignedIn) shell.PlayerSignedIn(user, nullptr);
        return ResourceProvider::WhenCompleted(AccessMoment::OnLoggedIn);
    };
    const auto pause = [] {
        if (const auto& hide = SignInShell::Current().HideLoading) hide();
        return Execute::Promise::Wait(PauseAfterSignInSeconds);
    };
    // The order matters: signIn sets the user and waits for the resources of OnLoggedIn, and
    // LoadLocalScenarioData needs both that user and the catalogue to put the progress into.
    ResourceProvider::WhenCompleted(AccessMoment::BeforeLogin)
        .Then(this, signIn)
        .Then(this, &LoginController::LoadLocalScenarioData)
        .Then(this, pause)
        .Then(this, &LoginController::OnLoginCompleted)
        .Catch(this, &LoginController::OnInitializationError)
        .Done();
}

void LoginController::OnPause(bool paused) {
    if (paused) SaveLocalScenarioData();
}

// Writes one file for one user and module, replacing the progress of whoever was saved before.
void LoginController::SaveLocalScenarioData() const {
    const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
    const std::shared_ptr<UserInfo> user = User::Info();
    // Before the sign-in has completed, the catalogue may still lack the restored progress, and
    // saving it then would overwrite the good copy on the device.
    if (!signInCompleted || !catalogue || !user) return;
    LocalProgress progress{.Username = user->Username, .ModuleName = App::Info::ModuleName()};
    for (const std::shared_ptr<Scenario>& scenario : catalogue->Scenarios) {
        progress.Scenarios.push_back({scenario->ResourceId, scenario->PlayerData});
    }
    DeviceFiles::Write(DeviceFiles::CurrentScenarios, progress);
}

// Resolves also when there is nothing to restore, so that a first run or another user's file does
// not stop the sign-in.
Promise LoginController::LoadLocalScenarioData() const {
    const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
    const std::shared_ptr<UserInfo> user = User::Info();
    const std::optional<LocalProgress> progress = DeviceFiles::Read<LocalProgress>(DeviceFiles::CurrentScenarios);
    if (!catalogue || !user || !progress) return Promise::Resolved();
    // Progress is taken over only for the same user in the same module.
    if (progress->Username != user->Username || progress->ModuleName != App::Info::ModuleName()) {
        return Promise::Resolved();
    }
    for (const LocalScenarioData& saved : progress->Scenarios) {
        const std::shared_ptr<Scenario> scenario = catalogue->GetScenarioByResourceId(saved.ScenarioId);
        // A scenario that has left the catalogue since the save is passed over.
        if (!scenario) continue;
        ScenarioPlayerData& data = scenario->PlayerData;
        // Field by field, so that the rest of the player data stays as the catalogue has it.
        data.Highscore = saved.PlayerData.Highscore;
        data.TotalScore = saved.PlayerData.TotalScore;
        data.MaxPercentCorrect = saved.PlayerData.MaxPercentCorrect;
        data.Tries = saved.PlayerData.Tries;
        data.TotalAnswers = saved.PlayerData.TotalAnswers;
        data.TotalCorrectAnswers = saved.PlayerData.TotalCorrectAnswers;
    }
    // The restored numbers already include queued results that were counted on this device;
    // marking them keeps a later upload from adding them again.
    PlaythroughCache::Instance().ProgressRestoredFromDevice();
    // A second pass, once the numbers of all scenarios are in place, so that a lock that depends
    // on another scenario is judged by restored values.
    for (const std::shared_ptr<Scenario>& scenario : catalogue->Scenarios) scenario->PlayerData.CheckScenarioLock();
    ScenarioData::ScenariosUpdated().Invoke();
    return Promise::Resolved();
}

}  // namespace Praxim
