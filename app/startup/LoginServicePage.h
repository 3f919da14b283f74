#pragma once

#include <optional>
#include <string>

#include "app/shell/router/QuizPage.h"
#include "app/startup/BuildRecords.h"
#include "app/startup/SignInUnreachable.h"
#include "engine/core/Promise.h"

namespace Praxim {

class SceneObject;
class WebView;

/// The page that signs a user in through the makers' login service in a web view: for the configured product, or
/// in a picker build for a company and product that the user picks too. Its promises are never rejected.
class LoginServicePage final : public QuizPage {
public:
    static void Describe(TypeBuilder<LoginServicePage>& type);

    /// The access token, once the user has signed in. With `shouldLogout` the service forgets its own sign-in first.
    PromiseOf<std::string> LoginAndGetAccessToken(bool shouldLogout);
    /// What the user picked and signed in to.
    PromiseOf<PickProjectData> LoginAndSelectProduct(bool shouldLogout,
                                                     const std::optional<std::string>& companyOverride);

    /// The service of the backend's environment: staging also for a test build.
    static std::string LoginUrl();
    /// The address that the service returns to once the user has signed in.
    static std::string SuccessUrl();
    std::string Query() const;
    std::string PickerQuery() const;

    /// Whoever signed out is not signed in again by the token that the service let the device remember.
    static void ForgetRememberedToken();
    /// Tries the page that failed again; a sign-in that failed to be sent is sent again as the learner filled it in.
    void Retry();

private:
    void Open(std::string address, const std::string& agentSuffix);
    void OnPageFinished(int status, const std::string& address);
    void TakeResult(const std::string& result);
    void Close();
    std::string RememberedTokenPart() const;
    std::string PickingPart(const std::optional<std::string>& companyOverride) const;

    Ref<WebView> webView;
    /// Shown in place of the page while it cannot be loaded.
    Ref<SceneObject> failedPanel;
    SignInUnreachable unreachable;
    std::optional<PromiseOf<std::string>> accessTokenPromiseForNonPickers;
    std::optional<PromiseOf<PickProjectData>> pickerAppPromise;
    bool isInitializing = false;
    bool isOpen = false;
};

}  // namespace Praxim
