#pragma once

#include <optional>
#include <string>

#include "app/startup/BuildRecords.h"
#include "engine/core/Promise.h"
#include "engine/scene/Component.h"
#include "framework/backend/model/ProductInfo.h"
#include "framework/backend/model/UserInfo.h"
#include "framework/events/relays/EngineEvents.h"
#include "framework/services/storage/PersistentData.h"

namespace Praxim {

class ErrorNotification;

class BrakmoorLoginPage;
class LoginServicePage;
class LumoLoginPage;
class User;

/// Takes the application from launch to a signed-in user with content, online or offline, and signs out. One lives in
/// the application's scene for the whole run; one sign-in attempt runs at a time.
class LoginController final : public Component {
public:
    static void Describe(TypeBuilder<LoginController>& type);

    /// Ends the current sign-in and starts a new one. With `skipCommandline` the launch argument "accessToken" is no
    /// longer used; with `resetHasLoggedOutOnce` the launch arguments count again as at a first start.
    void Logout(bool skipCommandline, bool resetHasLoggedOutOnce);
    /// Keeps the token, encrypted, for the next start.
    void StoreAccessToken(const std::string& accessToken);
    void PublishErrorNotification(const std::string& title, const std::string& content);
    /// Says that signing in failed: for want of a connection when the device has none, and otherwise by the server.
    void PublishFailureToConnect();

    /// Raised whenever the sign-in has reached the backend, or its offline substitute.
    IEngineEvent& ConnectedToOrvaneServer() { return connectedToOrvaneServer; }

    /// The token of the first source that has one: the picker's, the launch extra, the launch argument, the stored one.
    PromiseOf<std::string> GetAccessTokenFromCommandLineOrPrefs();

    // The files that outlive a run, in the persistent data folder.
    static void SaveCurrentUser(const UserInfo& record);
    static std::optional<UserInfo> LoadCurrentUser();
    static void SavePickerData(const std::optional<PickProjectData>& pick);
    static std::optional<PickProjectData> LoadPickerData();
    /// The progress on every scenario of the catalogue, once a sign-in has completed.
    void SaveLocalScenarioData() const;
    /// Restores what was saved, when it is the signed-in user's in this module. Always resolved.
    Promise LoadLocalScenarioData() const;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override { SaveLocalScenarioData(); }

    void StartLogin();
    void Startup();
    Promise LoginAndSelectProductIfPickerApp();
    std::optional<PickProjectData> GetPickerInfoFromCommandLine() const;
    Promise HandlePickerData(PickProjectData pick);
    Promise ReloadDataAfterPickerApp();
    void ClearStoredPickerData();
    void OnProductInfoAvailable(const ProductInfo& info);
    void OnInvalidApiKey(const Error& error);
    void OnCatchAll(const Error& error);
    void ResetStoredAccessToken(bool skipCommandLine);
    void AlertErrorToUser(ErrorNotification& notification);
    void SubscribeAlert();

    // The sign-in chain.
    void InitializeWith(ProductInfo info);
    PromiseOf<std::string> RunNormalLoginFlow(const ProductInfo& info);
    PromiseOf<std::shared_ptr<User>> InitializeWithAccessToken(std::string accessToken);
    void OnUserSignedIn(const std::shared_ptr<User>& user, const ProductInfo& info);
    Promise SelectLanguageIfNeeded(bool hideLoading);
    Promise GetScheduleId();
    Promise CheckDepartment();
    Promise DownloadInitialResources();
    void ContinueSignedIn();
    void OnSignInFailed(const Error& error);
    void OnLoginCompleted();
    void OnInitializationError(const Error& error);

    // Offline.
    void StartOfflineLogin();
    void SignInOffline();

    Ref<BrakmoorLoginPage> brakmoorLoginPage;
    Ref<LumoLoginPage> lumoLoginPage;
    Ref<LoginServicePage> loginServicePage;
    bool isPickerApp = false;
    bool hasLoggedOutOnce = false;
    std::optional<LocalPrefsWrapper::String> storedAccessToken;
    bool skipCommandLineLogin = false;
    bool logoutNext = false;
    std::optional<std::string> pickerAppAccessToken;
    /// The pick taken in this run, which a retry after a failed start takes again.
    std::optional<PickProjectData> pickTaken;
    /// Where the token of the running sign-in came from, so that a refused stored or picked one is forgotten.
    bool tokenIsStored = false;
    bool tokenIsPicked = false;
    bool alertSubscribed = false;
    /// Whether the user who is signed in got there through a whole sign-in, and is no simulation, so that their
    /// progress can be kept.
    bool signInCompleted = false;
    bool isSimulated = false;
    /// Whether trying again after a failure leaves the launch argument's token aside.
    bool retrySkipsCommandLine = true;
    /// What ended the first steps of the running sign-in.
    Error failure;
    InterfacedEngineEvent connectedToOrvaneServer;
};

}  // namespace Praxim
