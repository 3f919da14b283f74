/*
 * Runs a sign-in as one chain of promises: get an identifier that the service accepts, trade it at
 * the backend for an access token, then save the identifier and resolve the caller's promise.
 * StartLogin builds the chain; without an accepted saved identifier it leads through the web view,
 * where finished pages prompt new checks. The promises for the caller, the web view and the
 * sign-out are optional members, emptied as they are settled so that none is settled twice. The
 * steps share zentorAccessIdentifier, which FinishLogin saves and Logout signs out. Errors end in
 * ShowFailure, which offers a retry, at once or after a sign-out.
 */
#include "app/startup/BrakmoorLoginPage.h"

#include <fmt/format.h>

#include "app/shell/config/PraximConfig.h"
#include "app/shell/config/PraximProjectConfig.h"
#include "engine/core/Logger.h"
#include "engine/net/SystemBrowser.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebView.h"
#include "framework/backend/api/API.h"
#include "framework/backend/api/ApiRequestException.h"
#include "framework/backend/requests/LoginRequests.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/serialization/JsonAnnotations.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/storage/Crypto.h"
#include "framework/services/texts/Texts.h"
#include "framework/services/web/WebRequestPromise.h"
#include "framework/ui/components/LoadingCircle.h"

namespace Praxim {
namespace {

constexpr float FadeSeconds = 0.4f;
constexpr float LoginAfterConfigSeconds = 0.5f;
// How long the refusal message stands before the sign-out starts. With the waits below, at least 3
// + 0.1 + 1 + 1.5 = 5.6 seconds pass between the refusal and the opening of the app's address,
// plus the time of the sign-out request.
constexpr float NoAccessSeconds = 3;
constexpr float OpenAppAfterLogoutSeconds = 1.5f;
constexpr float LogoutPageSeconds = 0.1f;
constexpr float LogoutSettleSeconds = 1;
/// The identifier goes into it encoded, so that one handed out by the service cannot add pairs of its own.
constexpr auto ValidatePath = "/mobile_backend/user/read.json?site=halcyrapp&zentor_access_identifier=";
constexpr auto NewSessionPath =
    "/mobile_backend/session/new.json?site=halcyrapp&return_notification=javascript_callback_to_window_external_notify";

/// The service's request, sent with a time-out so that silence ends too.
WebRequestPromise Send(const std::string& address) {
    const auto request = WebRequest::Get(address);
    request->SetTimeout(BrakmoorLoginPage::RequestTimeoutSeconds);
    return WebRequestPromiseExtensions::Promise(request);
}

// Turns a body that cannot be read into an empty optional, so that callers handle it in the same
// test as an answer whose fields are empty, and no parse error leaves their handlers.
template <class T>
std::optional<T> Read(const WebRequest& request) {
    try {
        return JsonConverter::Deserialize<T>(request.Body());
    } catch (const Exception&) {
        return std::nullopt;
    }
}

/// The service's answer to a request that failed, or null when there was none.
const WebRequest* AnswerOf(const Error& error) {
    // A status of 0 counts as no answer. The pointer is got through the error, so callers use it
    // only inside the handler that was given that error.
    const auto* failed = error.As<WebRequestException>();
    return failed && failed->StatusCode() > 0 ? &failed->Request() : nullptr;
}

/// Whether the backend answered and refused, rather than failing or saying nothing.
bool IsRefusal(const Error& error) {
    // Only the 400 range counts: 403 is a refusal, while 500 is a failure of the backend and goes
    // to the retry message instead.
    const auto* failed = error.As<ApiRequestException>();
    return failed && failed->StatusCode() >= 400 && failed->StatusCode() < 500;
}

}  // namespace

// The JSON name belongs to the service's answer, so the member can be renamed freely but the
// string cannot.
void BrakmoorLoginPage::LogoutData::Describe(TypeBuilder<LogoutData>& type) {
    type.Field("LogoutUrl", &LogoutData::LogoutUrl, Json::Name{"logout_url"});
}

void BrakmoorLoginPage::LoginData::Describe(TypeBuilder<LoginData>& type) {
    type.Field("LoginUrl", &LoginData::LoginUrl, Json::Name{"login_url"})
        .Field("ZentorAccessIdentifier", &LoginData::ZentorAccessIdentifier, Json::Name{"zentor_access_identifier"});
}

// The three property names are the same strings that the observables in the header are constructed
// with, so a rename has to change both places.
void BrakmoorLoginPage::Describe(TypeBuilder<BrakmoorLoginPage>& type) {
    type.Base<QuizPage>()
        .Field("webView", &BrakmoorLoginPage::webView)
        .Field("loadingCircle", &BrakmoorLoginPage::loadingCircle)
        .Property("Feedback", &BrakmoorLoginPage::Feedback)
        .Property("IsFeedbackVisible", &BrakmoorLoginPage::IsFeedbackVisible)
        .Property("CanRetry", &BrakmoorLoginPage::CanRetry)
        .Method("Retry", &BrakmoorLoginPage::Retry);
}

PersistentData<std::string> BrakmoorLoginPage::SavedIdentifier() {
    // The module's, and no user's: it is read before anyone has signed in, and forgotten after they sign out.
    return {App::Info::ClientCompanyName() + "_" + App::Info::ModuleName(), SavedIdentifierKey, ""};
}

std::string BrakmoorLoginPage::ServiceUrl(const std::string& pathAndQuery) {
    return Deployment::Require(&Deployment::SingleSignOnUrl) + pathAndQuery;
}

void BrakmoorLoginPage::OnCreated() {
    // The listener stays for the life of the page and also hears pages loaded by Logout;
    // checkingPages is what tells sign-in pages from the others.
    if (webView) webView->PageFinished.AddListener({this, &BrakmoorLoginPage::OnPageFinishedCheckLogin});
}

void BrakmoorLoginPage::OnFirstFrame() {
    newLoginSessionUrl = ServiceUrl(NewSessionPath);
    PraximConfig::GetConfig().Then(this, &BrakmoorLoginPage::UpdateConfig).Done();
}

// Marks the config as loaded at once but starts a waiting sign-in only after the delay. A call to
// LoginAndGetAccessToken during that half second starts the sign-in itself and leaves the flag
// unset, so the delayed step does not start a second one. The lambda holds the config by shared
// pointer, which keeps it alive until then.
void BrakmoorLoginPage::UpdateConfig(const std::shared_ptr<const PraximProjectConfig>& config) {
    isConfigLoaded = true;
    Execute::Delayed(LoginAfterConfigSeconds,
                     {this, [this, config] {
                          if (shouldLoginAfterConfigLoad && config->LoginType == LoginType::Brakmoor) StartLogin();
                          shouldLoginAfterConfigLoad = false;
                      }});
}

PromiseOf<std::string> BrakmoorLoginPage::LoginAndGetAccessToken() {
    accessTokenPromise.emplace();
    // Copied before the sign-in starts, because FinishLogin empties the member when it resolves
    // it; the caller's copy stays valid.
    const auto answer = *accessTokenPromise;
    if (isConfigLoaded) {
        StartLogin();
    } else {
        shouldLoginAfterConfigLoad = true;
    }
    return answer;
}

void BrakmoorLoginPage::Retry() {
    if (!canRetry) return;
    StartLogin();
}

// The order of the chain matters. The first Catch stands directly behind the saved identifier, so
// whatever goes wrong there, even a time-out, leads to a new sign-in in the web view. Errors of
// the later steps pass it by and reach ShowFailure, so a refusal by the backend does not open the
// web view again.
void BrakmoorLoginPage::StartLogin() {
    canRetry.Set(false);
    isFeedbackVisible.Set(false);
    StartSpinner();
    GetValidSavedSessionId()
        .Catch(this, [this](const Error&) { return OpenWebViewAndLogin(); })
        .Then(this, &BrakmoorLoginPage::GetAccessTokenFromSessionId)
        .Then(this, &BrakmoorLoginPage::FinishLogin)
        .Catch(this, &BrakmoorLoginPage::ShowFailure)
        .Done();
}

// Rejects when nothing usable is saved, which StartLogin takes as the signal for a new sign-in. A
// value that fails to decrypt is erased first, so the next start does not stumble over it again.
PromiseOf<std::string> BrakmoorLoginPage::GetValidSavedSessionId() {
    std::string saved;
    try {
        saved = Crypto::Decrypt(SavedIdentifier().Value());
    } catch (const Exception&) {
        Logger::Warning("The saved sign-on identifier cannot be read, and is forgotten.");
        SavedIdentifier().SetValue("");
    }
    if (saved.empty()) return PromiseOf<std::string>::Rejected(InvalidOperationException("No saved sessionid"));
    zentorAccessIdentifier = saved;
    return ValidateSessionId(saved);
}

// Recognises a signed-in identifier by the sign-out address in the answer: a filled logout_url
// resolves with the identifier, while an unreadable body or an empty address rejects even though
// the request succeeded. Used for the saved identifier and again after pages of the web view.
PromiseOf<std::string> BrakmoorLoginPage::ValidateSessionId(const std::string& identifier) {
    PromiseOf<std::string> valid;
    Send(ServiceUrl(ValidatePath + Url::Escape(identifier)))
        .Then(this,
              [this, valid, identifier](const std::shared_ptr<WebRequest>& request) {
                  const auto answer = Read<LogoutData>(*request);
                  if (!answer || answer->LogoutUrl.empty()) {
                      valid.Reject(InvalidOperationException("Not valid session id: " + request->ErrorText()));
                      return;
                  }
                  zentorAccessIdentifier = identifier;
                  valid.Resolve(identifier);
              })
        .Catch(this,
               [valid](const Error& error) {
                   // A refusal means that the identifier is not, or no longer, signed in.
                   if (const WebRequest* answer = AnswerOf(error)) {
                       // An answer with an error status, such as 404, becomes an invalid
                       // identifier with the service's text; a request without an answer keeps its
                       // own error.
                       valid.Reject(InvalidOperationException("Not valid session id: " + answer->ErrorText()));
                   } else {
                       valid.Reject(error);
                   }
               })
        .Done();
    return valid;
}

// Asks the service for a sign-in address and a fresh identifier, then shows that address. The
// promise returned stays open after this request ends: OnPageFinishedCheckLogin settles it once a
// check succeeds or a page cannot be loaded.
PromiseOf<std::string> BrakmoorLoginPage::OpenWebViewAndLogin() {
    loginPromise.emplace();
    const auto answer = *loginPromise;
    Logger::Info("Start New Login Session");
    Send(newLoginSessionUrl)
        .Then(this,
              [this](const std::shared_ptr<WebRequest>& request) {
                  const auto data = Read<LoginData>(*request);
                  if (!data || data->LoginUrl.empty() || data->ZentorAccessIdentifier.empty()) {
                      // Caught by the handler below, which passes it on through loginPromise.
                      throw FormatException("The sign-on service's answer has no address to sign in at.");
                  }
                  // Logged without the query, so whatever the address carries there stays out of
                  // the log.
                  Logger::Info("Load new login session Url " + std::string(Url::WithoutQuery(data->LoginUrl)));
                  zentorAccessIdentifier = data->ZentorAccessIdentifier;
                  // Set before the load, since OnPageFinishedCheckLogin ignores pages that finish
                  // while it is false.
                  checkingPages = true;
                  StopSpinner();
                  WebView& view = Require(webView);
                  view.Object().SetActive(true);
                  view.Load(data->LoginUrl);
                  view.Show(FadeSeconds);
              })
        .Catch(this,
               [this](const Error& error) {
                   // The exchange empties the member before rejecting, so a handler that reacts to
                   // the rejection already finds no sign-in pending.
                   if (loginPromise) std::exchange(loginPromise, std::nullopt)->Reject(error);
               })
        .Done();
    return answer;
}

// Treats each finished page as a possible end of the sign-in and asks the service, rather than
// judging by the page's address.
void BrakmoorLoginPage::OnPageFinishedCheckLogin(int status, const std::string& address) {
    if (!checkingPages) return;
    Logger::Info(fmt::format("Loaded url: {} {}", Url::WithoutQuery(address), status));
    if (status == 0) {
        // The service's page could not be shown: nothing that the user could do there would end the wait.
        checkingPages = false;
        if (webView) webView->Hide(FadeSeconds);
        if (loginPromise) {
            std::exchange(loginPromise, std::nullopt)->Reject(IoException("The sign-on page could not be loaded."));
        }
        return;
    }
    ValidateSessionId(zentorAccessIdentifier)
        .Then(this,
              [this](const std::string& identifier) {
                  // Several pages can finish before the first check is answered, so checks can
                  // overlap. The first success clears both the flag and the promise, and later
                  // ones stop here; so does a check answered after a page failed to load.
                  if (!checkingPages || !loginPromise) return;
                  checkingPages = false;
                  if (webView) webView->Hide(FadeSeconds);
                  StartSpinner();
                  std::exchange(loginPromise, std::nullopt)->Resolve(identifier);
              })
        .Catch(this, [](const Error&) {})
        .Done();
}

PromiseOf<std::string> BrakmoorLoginPage::GetAccessTokenFromSessionId(const std::string& identifier) {
    LoginRequestZentor request;
    request.ZentorAccessIdentifier = identifier;
    return API::Request(std::move(request), RequestTimeoutSeconds)
        .Then(this,
              [](const ApiRequestResponse<ZentorLoginResponseData>& answer) { return answer.Response.AccessToken; });
}

// Signs the refused user out of the service, so that a retry can begin with another account
// instead of the same saved identifier. Retrying stays off until the sign-out has ended: after
// success it comes back once the app's address has been opened, after failure at once.
void BrakmoorLoginPage::ShowNoAccess() {
    ShowFeedback(Texts::Get("no_access_to_app"));
    StopSpinner();
    Execute::Delayed(
        NoAccessSeconds,
        {this, [this] {
             Logout()
                 .Then(this,
                       [this] {
                           Execute::Delayed(OpenAppAfterLogoutSeconds, {this, [this] {
                                                                            SystemBrowser::Open(Texts::Get("app_url"));
                                                                            canRetry.Set(true);
                                                                        }});
                       })
                 .Catch(this,
                        [this](const Error& error) {
                            Logger::Warning("Signing out of the sign-on service failed: " + error.Message());
                            canRetry.Set(true);
                        })
                 .Done();
         }});
}

void BrakmoorLoginPage::FinishLogin(const std::string& accessToken) {
    // Saved only now that the backend has given a token, so an identifier that it refused is not
    // written.
    SavedIdentifier().SetValue(Crypto::Encrypt(zentorAccessIdentifier));
    StopSpinner();
    isFeedbackVisible.Set(false);
    if (accessTokenPromise) std::exchange(accessTokenPromise, std::nullopt)->Resolve(accessToken);
}

// Picks the message by how far the request got: a backend status of 403 goes to ShowNoAccess, 500
// gives the server message, and an error without any status, such as a page that could not be
// loaded, gives the unreachable one.
void BrakmoorLoginPage::ShowFailure(const Error& error) {
    StopSpinner();
    // The backend knows the user, and does not let them in.
    if (IsRefusal(error)) return ShowNoAccess();
    Logger::Warning("Signing in through the sign-on service failed: " + error.Message());
    const auto* api = error.As<ApiRequestException>();
    const bool answered = AnswerOf(error) || (api && api->StatusCode() > 0);
    ShowFeedback(Texts::Get(answered ? "info_server_failed" : "sign_on_unreachable"));
    canRetry.Set(true);
}

void BrakmoorLoginPage::ShowFeedback(const std::string& text) {
    // The text goes in before the line is made visible, so the line does not appear with the
    // previous message. An empty text hides it.
    feedback.Set(text);
    isFeedbackVisible.Set(!text.empty());
}

// Checks the identifier once more, because the answer to that check is what carries the sign-out
// address, then loads that address in the web view. The saved identifier is erased on both paths
// before the promise is settled, so a caller that reacts to either result finds it gone.
Promise BrakmoorLoginPage::Logout() {
    logoutPromise.emplace();
    const auto answer = *logoutPromise;
    StartSpinner();
    const auto forget = [this] {
        SavedIdentifier().SetValue("");
        StopSpinner();
    };
    Send(ServiceUrl(ValidatePath + Url::Escape(zentorAccessIdentifier)))
        .Then(this,
              [this](const std::shared_ptr<WebRequest>& request) {
                  const auto data = Read<LogoutData>(*request);
                  if (!data || data->LogoutUrl.empty()) {
                      throw InvalidOperationException("Unknown response from logout request: " + request->Body());
                  }
                  WebView& view = Require(webView);
                  view.Load(data->LogoutUrl);
                  // The service's sign-out page runs unseen.
                  view.Hide(FadeSeconds);
                  SavedIdentifier().SetValue("");
                  // Gives the sign-out page a moment to run before the web view is hidden for
                  // good; the next step waits again before the sign-out is reported as done.
                  return Execute::Promise::Wait(LogoutPageSeconds);
              })
        .Then(this,
              [this] {
                  if (webView) webView->Hide();
                  StartSpinner();
                  return Execute::Promise::Wait(LogoutSettleSeconds);
              })
        .Then(this,
              [this] {
                  StopSpinner();
                  if (logoutPromise) std::exchange(logoutPromise, std::nullopt)->Resolve();
              })
        .Catch(this,
               [this, forget](const Error& error) {
                   // Whoever signed out is not signed in again by what was kept for them, whatever the service said.
                   forget();
                   const WebRequest* answer = AnswerOf(error);
                   // When the service did answer, the caller gets its text as the reason;
                   // otherwise the original error is passed on.
                   const Error reason = answer ? Error(InvalidOperationException(answer->ErrorText())) : error;
                   if (logoutPromise) std::exchange(logoutPromise, std::nullopt)->Reject(reason);
               })
        .Done();
    return answer;
}

void BrakmoorLoginPage::StartSpinner() {
    if (loadingCircle) loadingCircle->StartSpinning();
}

void BrakmoorLoginPage::StopSpinner() {
    if (loadingCircle) loadingCircle->StopSpinning();
}

}  // namespace Praxim
