#pragma once

#include <optional>
#include <string>

#include "app/shell/router/QuizPage.h"
#include "app/startup/SignInUnreachable.h"
#include "engine/core/Promise.h"

namespace Praxim {

class LoginController;
class SceneObject;
class WebView;
struct ProductInfo;

/// The page that signs a user in on the customer's own identity provider, in a web view. The provider's redirect page
/// hands the access token over in the cookie "user_token", which the page gives to the sign-in to keep. Its promise is
/// never rejected: it waits until that page is reached.
class LumoLoginPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<LumoLoginPage>& type);

    PromiseOf<std::string> LoginAndGetAccessToken(const ProductInfo& info);

    /// The identity provider's first page, from the deployment at each sign-in.
    const std::string& InitialRequestUrl() const { return baseUrl; }
    /// Where the sign-in ends, with the cookie.
    static std::string RedirectUri();

    /// Tries the page that failed again; a sign-in that failed to be sent is sent again as the learner filled it in.
    void Retry();

private:
    void OnCreated() override;
    void OnPageFinished(int status, const std::string& address);
    void OnTokenCookie(const std::string& token);

    std::string baseUrl;
    Ref<WebView> webView;
    /// Keeps the token; the controller of the application's managers.
    Ref<LoginController> loginController;
    /// Shown in place of the page while it cannot be loaded.
    Ref<SceneObject> failedPanel;
    SignInUnreachable unreachable;
    bool inLoginProcess = false;
    std::optional<PromiseOf<std::string>> accessTokenPromise;
};

}  // namespace Praxim
