#pragma once

#include <optional>
#include <string>

#include "app/shell/router/QuizPage.h"
#include "engine/core/Promise.h"
#include "framework/events/binding/Observable.h"
#include "framework/services/storage/PersistentData.h"

namespace Praxim {

class LoadingCircle;
class WebView;
struct PraximProjectConfig;

/// The page that signs a user in through the customer's single sign-on service, for projects whose login type is
/// `Brakmoor`. A saved sign-on identifier that the service still accepts signs in at once; otherwise the service's own
/// login page is shown in the web view until the identifier that it handed out is signed in. The identifier is then
/// exchanged at the backend for an access token. What fails is told on the message line, with a way to try again.
class BrakmoorLoginPage final : public QuizPage {
public:
    /// The service's answer to a check of an identifier.
    struct LogoutData {
        static void Describe(TypeBuilder<LogoutData>& type);
        std::string LogoutUrl;
    };
    /// The service's answer to a new sign-on.
    struct LoginData {
        static void Describe(TypeBuilder<LoginData>& type);
        std::string LoginUrl;
        std::string ZentorAccessIdentifier;
    };

    static constexpr int RequestTimeoutSeconds = 15;
    static constexpr auto SavedIdentifierKey = "zentor_session_halcyrapp";

    static void Describe(TypeBuilder<BrakmoorLoginPage>& type);

    /// The sign-on identifier kept for the next start, encrypted.
    static PersistentData<std::string> SavedIdentifier();

    /// Resolved with the access token once the user has signed in. Never rejected: a failure waits for `Retry`.
    PromiseOf<std::string> LoginAndGetAccessToken();
    /// Signs out of the customer's service, and forgets the saved identifier whatever its answer.
    Promise Logout();
    /// Starts the sign-in again after a failure.
    void Retry();

    const std::string& Feedback() const { return feedback; }
    bool IsFeedbackVisible() const { return isFeedbackVisible; }
    bool CanRetry() const { return canRetry; }

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void UpdateConfig(const std::shared_ptr<const PraximProjectConfig>& config);
    void StartLogin();
    PromiseOf<std::string> GetValidSavedSessionId();
    PromiseOf<std::string> ValidateSessionId(const std::string& identifier);
    PromiseOf<std::string> OpenWebViewAndLogin();
    void OnPageFinishedCheckLogin(int status, const std::string& address);
    PromiseOf<std::string> GetAccessTokenFromSessionId(const std::string& identifier);
    void ShowNoAccess();
    void FinishLogin(const std::string& accessToken);
    void ShowFailure(const Error& error);
    void ShowFeedback(const std::string& text);
    void StartSpinner();
    void StopSpinner();
    /// The service's address of a request, from the deployment.
    static std::string ServiceUrl(const std::string& pathAndQuery);

    std::string zentorAccessIdentifier;
    std::optional<PromiseOf<std::string>> accessTokenPromise;
    std::optional<PromiseOf<std::string>> loginPromise;
    std::optional<Promise> logoutPromise;
    std::string newLoginSessionUrl;
    Ref<WebView> webView;
    Ref<LoadingCircle> loadingCircle;
    StringObservable feedback{this, "Feedback"};
    BoolObservable isFeedbackVisible{this, "IsFeedbackVisible"};
    BoolObservable canRetry{this, "CanRetry"};
    bool isConfigLoaded = false;
    bool shouldLoginAfterConfigLoad = false;
    /// Whether the page has a sign-in to carry out, so that a page finishing after it ends is left alone.
    bool checkingPages = false;
};

}  // namespace Praxim
