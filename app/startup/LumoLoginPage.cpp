/*
 * Signs a user in on an identity provider's web page and takes the token from a cookie.
 * LoginAndGetAccessToken loads the first page and returns a promise; each finished page is then
 * compared with the redirect address, and on a match the cookie is looked up. The flag
 * inLoginProcess spans all of this, so callbacks outside a sign-in do nothing.
 */
#include "app/startup/LumoLoginPage.h"

#include <fmt/format.h>

#include "app/startup/LoginController.h"
#include "app/startup/SignInShell.h"
#include "engine/net/Url.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebView.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/config/Deployment.h"

namespace Praxim {
namespace {

constexpr float FadeSeconds = 0.4f;
constexpr auto TokenCookie = "user_token";

}  // namespace

void LumoLoginPage::Describe(TypeBuilder<LumoLoginPage>& type) {
    type.Base<QuizPage>()
        .Field("webView", &LumoLoginPage::webView)
        .Field("loginController", &LumoLoginPage::loginController)
        .Field("failedPanel", &LumoLoginPage::failedPanel)
        .Method("Retry", &LumoLoginPage::Retry);
}

std::string LumoLoginPage::RedirectUri() {
    return Deployment::Require(&Deployment::IdentityRedirectUrl);
}

// Added once for the life of the page, which is why the handler has to check the flag itself.
void LumoLoginPage::OnCreated() {
    Require(webView).PageFinished.AddListener({this, &LumoLoginPage::OnPageFinished});
}

PromiseOf<std::string> LumoLoginPage::LoginAndGetAccessToken(const ProductInfo&) {
    baseUrl = Deployment::Require(&Deployment::IdentityLoginUrl);
    inLoginProcess = true;
    unreachable.Hide(failedPanel);
    WebView& view = Require(webView);
    view.Object().SetActive(true);
    view.Load(baseUrl);
    view.Show(FadeSeconds);
    accessTokenPromise.emplace();
    return *accessTokenPromise;
}

void LumoLoginPage::Retry() {
    if (!webView || !inLoginProcess) return;
    unreachable.Retry(failedPanel, *webView, FadeSeconds);
    // A provider that was never reached is shown as it comes, as at the start.
    if (!webView->IsShown()) webView->Show(FadeSeconds);
}

void LumoLoginPage::OnPageFinished(int status, const std::string& address) {
    if (!inLoginProcess) return;
    Log::Write(this, fmt::format("Page loaded: {} -> {}", status, Url::WithoutQuery(address)));
    // A provider that cannot be reached would leave an empty page and no way on.
    if (webView) unreachable.Take(failedPanel, *webView, status, FadeSeconds);
    // The whole address has to match: one with a query added to it does not count as the redirect
    // page.
    if (address != RedirectUri()) return;
    WebView::FindCookie(address, TokenCookie, {this, &LumoLoginPage::OnTokenCookie});
}

// If the redirect page finishes twice, the cookie is asked for twice. The first token ends the
// process, and the flag drops the second.
void LumoLoginPage::OnTokenCookie(const std::string& token) {
    // Without the cookie the page waits for the next one to finish.
    if (token.empty() || !inLoginProcess) return;
    inLoginProcess = false;
    if (webView) webView->Hide(FadeSeconds);
    // Stored before the promise resolves, so that whoever waits for the token finds it kept
    // already.
    Require(loginController).StoreAccessToken(token);
    if (accessTokenPromise) std::exchange(accessTokenPromise, std::nullopt)->Resolve(token);
}

}  // namespace Praxim
