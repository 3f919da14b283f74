/*
 * Signs a user in through a web page and reads the outcome from the address that page finally goes
 * to. Each of the two entry points sets its own promise, clears the other and opens an address
 * built from the deployment and the preferences. While the page is open, OnPageFinished hears of
 * the pages that load, shows the view after the first one and hands an address that begins with
 * SuccessUrl to TakeResult. There the language, the remembered token and the pick are stored, the
 * waiting promise is resolved and the view is closed.
 */
#include "app/startup/LoginServicePage.h"

#include <fmt/format.h>

#include "app/startup/SignInShell.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/net/Url.h"
#include "engine/platform/Preferences.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebView.h"
#include "framework/backend/api/API.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/launch/CommandLineUtility.h"
#include "framework/services/storage/Crypto.h"
#include "framework/services/texts/Languages.h"

namespace Praxim {
namespace {

constexpr float FadeSeconds = 0.4f;
// The delay also gives a redirect that follows at once the time to close the page before it is
// seen.
constexpr float ShowAfterSeconds = 0.5f;
// Both suffixes begin with a space, so neither is the ending of the other and the test in Open can
// tell them apart.
constexpr auto AgentSuffix = " /orvane_praxim";
constexpr auto PickerAgentSuffix = " /orvane_picker_app/orvane_praxim";

// What the device remembers for the service.
constexpr auto RememberMeKey = "remember_me";
// Holds the token encrypted; it is used only while the number under RememberMeKey is above zero.
constexpr auto RememberedTokenKey = "access_token";
// The locale that the service last reported, sent back to it by Open. LanguageKey holds the app's
// own language name and, once set, wins over the locale.
constexpr auto LocaleKey = "locale";
constexpr auto LanguageKey = "Language";
constexpr auto PickerHasPickedKey = "picker_has_picked";
constexpr auto PickerProductKey = "picker_product";
constexpr auto PickerCompanyKey = "picker_companyNameKey";
constexpr auto PickerApiTokenKey = "picker_apiToken";

/// "&name=value", the value percent-encoded so that no value can add pairs of its own to the address.
std::string Pair(std::string_view name, std::string_view value) {
    return fmt::format("&{}={}", name, Url::Escape(value));
}

std::string EnvironmentName() {
    switch (API::Environment()) {
        case BackendEnvironment::Staging: return "Staging";
        case BackendEnvironment::ReleaseCandidate: return "ReleaseCandidate";
        case BackendEnvironment::Production: return "Production";
    }
    return "Production";
}

// A field that is absent reads as an empty string, so callers treat missing and empty alike.
std::string ResultValue(const std::string& result, std::string_view name) {
    return Url::UnescapeField(CommandLineUtility::GetArgumentValue(result, name).value_or(""));
}

}  // namespace

void LoginServicePage::Describe(TypeBuilder<LoginServicePage>& type) {
    type.Base<QuizPage>()
        .Field("webView", &LoginServicePage::webView)
        .Field("failedPanel", &LoginServicePage::failedPanel)
        .Method("Retry", &LoginServicePage::Retry);
}

// A test build goes to the staging service whatever its backend is, while the query still names
// the backend's environment: a test build on Production opens the staging address with
// environment=Production.
std::string LoginServicePage::LoginUrl() {
    const bool staging = API::Environment() == BackendEnvironment::Staging || App::Info::IsTest();
    return Deployment::Require(staging ? &Deployment::StagingLoginUrl : &Deployment::LoginUrl);
}

// Sent as the redirect and matched again in OnPageFinished, so both have to come from here, or the
// end of a sign-in would go unnoticed.
std::string LoginServicePage::SuccessUrl() {
    return Deployment::Require(&Deployment::BackendUrl) + "/redirect";
}

// Gives nothing when the flag is off, no token is stored or the token cannot be decrypted. In the
// last case the stored text is deleted, so the next call already stops at the first check.
std::string LoginServicePage::RememberedTokenPart() const {
    const Preferences& preferences = Preferences::Current();
    const std::string remembered = preferences.GetString(RememberedTokenKey);
    if (preferences.GetInt(RememberMeKey) <= 0 || remembered.empty()) return {};
    try {
        return Pair("access_token", Crypto::Decrypt(remembered));
    } catch (...) {
        Logger::Warning("The remembered sign-in could not be read, and is forgotten.");
        Preferences::Current().DeleteKey(RememberedTokenKey);
        return {};
    }
}

// The first pair is written out with its question mark because Pair begins with an ampersand; what
// callers append has to begin with one too.
std::string LoginServicePage::Query() const {
    return "?api_token=" + Url::Escape(API::Token()) + Pair("redirect", SuccessUrl()) +
           "&access_token_name=accessToken" + Pair("environment", EnvironmentName()) + "&platform=PRAXIM" +
           RememberedTokenPart();
}

std::string LoginServicePage::PickerQuery() const {
    return "?redirect=" + Url::Escape(SuccessUrl()) + "&access_token_name=accessToken" +
           Pair("environment", EnvironmentName()) + "&platform=PRAXIM&product_type=praxim" + RememberedTokenPart();
}

// The first source that has a company wins: the override, then the command line, then the stored
// pick. An override "acme" gives "&company_name_key=acme&pick_company=true&pick_product=true".
// Only the stored pick brings a product and an API token along, and an empty override counts as
// none.
std::string LoginServicePage::PickingPart(const std::optional<std::string>& companyOverride) const {
    std::string part;
    if (companyOverride && !companyOverride->empty()) {
        part = Pair("company_name_key", *companyOverride);
    } else if (const std::string company = CommandLineUtility::TryGetArg("company").value_or(""); !company.empty()) {
        part = Pair("company_name_key", company);
    } else if (const Preferences& stored = Preferences::Current(); stored.GetInt(PickerHasPickedKey) > 0) {
        for (const auto& [key, name] :
             {std::pair{PickerCompanyKey, "company_name_key"}, std::pair{PickerProductKey, "picked_product"},
              std::pair{PickerApiTokenKey, "api_token"}}) {
            if (const std::string value = stored.GetString(key); !value.empty()) part += Pair(name, value);
        }
    }
    return part + "&pick_company=true&pick_product=true";
}

PromiseOf<std::string> LoginServicePage::LoginAndGetAccessToken(bool shouldLogout) {
    // At most one of the two promises is set at a time, and TakeResult tells by it which kind of
    // sign-in it is finishing.
    accessTokenPromiseForNonPickers.emplace();
    pickerAppPromise.reset();
    Logger::Info("Login And Get AccessToken");
    Open(LoginUrl() + Query() + (shouldLogout ? "&logout=true" : ""), AgentSuffix);
    return *accessTokenPromiseForNonPickers;
}

PromiseOf<PickProjectData> LoginServicePage::LoginAndSelectProduct(bool shouldLogout,
                                                                   const std::optional<std::string>& companyOverride) {
    // Has to come before the address is built, since RememberedTokenPart and PickingPart read the
    // preferences.
    if (shouldLogout) {
        Preferences& preferences = Preferences::Current();
        for (const auto* key : {"company_name_key", "picked_product", RememberMeKey, "api_token"}) {
            preferences.DeleteKey(key);
        }
        // At zero, PickingPart passes over the stored pick.
        preferences.SetInt(PickerHasPickedKey, 0);
    }
    pickerAppPromise.emplace();
    accessTokenPromiseForNonPickers.reset();
    Logger::Info("Login And Pick app and Get AccessToken");
    Open(LoginUrl() + PickerQuery() + (shouldLogout ? "&logout=true" : "") + PickingPart(companyOverride),
         PickerAgentSuffix);
    return *pickerAppPromise;
}

// Common end of both entry points. It can be called again while the page is open, and then only
// loads the new address.
void LoginServicePage::Open(std::string address, const std::string& agentSuffix) {
    const std::string locale = Preferences::Current().GetString(LocaleKey);
    if (!locale.empty()) address += Pair("locale", locale);
    isInitializing = true;
    unreachable.Hide(failedPanel);
    WebView& view = Require(webView);
    // The listener is added only on the change from closed to open; added twice, it would handle
    // each page twice.
    if (!std::exchange(isOpen, true)) {
        view.Object().SetActive(true);
        if (!view.UserAgent().ends_with(agentSuffix)) view.SetUserAgent(view.UserAgent() + agentSuffix);
        view.PageFinished.AddListener({this, &LoginServicePage::OnPageFinished});
    }
    view.Load(std::move(address));
    // The view stays hidden while the first page loads; OnPageFinished shows it.
    view.Hide(FadeSeconds);
}

void LoginServicePage::Retry() {
    if (!webView || !isOpen) return;
    unreachable.Retry(failedPanel, *webView, FadeSeconds);
    // A page that never showed shows once it has come, as the first did.
    isInitializing = !webView->IsShown();
}

// Runs for each page that finishes, the service's inner pages as well as the redirect, so most of
// its steps depend on the state or the address.
void LoginServicePage::OnPageFinished(int status, const std::string& address) {
    Logger::Info("FINISHED LOADING: " + std::string(Url::WithoutQuery(address)));
    // The service's own pages of refusal are shown as they are; a page that never came can be asked for again.
    const bool failed = unreachable.Take(failedPanel, *webView, status, FadeSeconds);
    if (failed)
        Logger::Warning(fmt::format("The sign-in page could not be loaded ({}): {}", status, webView->ErrorText()));
    if (isInitializing) {
        isInitializing = false;
        if (!failed)
            Execute::Delayed(ShowAfterSeconds, {this, [this] {
                                                    // Checked again because the page may have closed in
                                                    // the half second between. If the first page to
                                                    // finish is already the redirect with a token, Close
                                                    // has run by now and the view stays hidden.
                                                    if (webView && isOpen) webView->Show(FadeSeconds);
                                                }});
        // Goes for a failed first page too, or the splash screen would stay up with no sign-in
        // behind it.
        if (const auto& splash = SignInShell::Current().ShowSplashScreen) splash(false);
    }
    // The result is carried by the address and not by the page's content, so it is taken even when
    // that page failed to load.
    if (!address.starts_with(SuccessUrl())) return;
    // "/redirect?accessToken=abc&locale=da-DK" leaves "accessToken=abc&locale=da-DK".
    const size_t query = address.rfind('?');
    TakeResult(query == std::string::npos ? address : address.substr(query + 1));
}

// Stores the locale and sets the language before it looks for a token, so these take effect even
// when the sign-in goes on.
void LoginServicePage::TakeResult(const std::string& result) {
    Preferences& preferences = Preferences::Current();
    if (const std::string locale = ResultValue(result, "locale"); !locale.empty())
        preferences.SetString(LocaleKey, locale);
    // A language that is already stored is kept. Only without one is it derived from the locale,
    // with en-US for a locale that has no language, and then stored for the next time.
    if (const std::string stored = preferences.GetString(LanguageKey); !stored.empty()) {
        App::State::SetLanguage(stored);
    } else {
        const std::string locale = preferences.GetString(LocaleKey);
        std::optional<std::string> language = Languages::GetLanguageNameFromLocale(locale);
        if (!language) {
            Logger::Error("Locale \"" + locale +
                          "\" does not have a corresponding language in app, defaulting to english");
            language = Languages::GetLanguageNameFromLocale("en-US");
        }
        App::State::SetLanguage(language.value_or("english"));
        preferences.SetString(LanguageKey, App::State::Language());
    }

    const std::string token = ResultValue(result, "accessToken");
    // Without a token the page stays open and the promise keeps waiting.
    if (token.empty()) return;
    // Any other value leaves what was remembered before as it is.
    if (Strings::ToLowerAscii(ResultValue(result, "remember_me")) == "true") {
        preferences.SetInt(RememberMeKey, 1);
        preferences.SetString(RememberedTokenKey, Crypto::Encrypt(token));
    }
    // The promise leaves its member before it is resolved, so a second result finds none and
    // cannot resolve it again.
    if (accessTokenPromiseForNonPickers) {
        std::exchange(accessTokenPromiseForNonPickers, std::nullopt)->Resolve(token);
    } else if (pickerAppPromise) {
        PickProjectData pick{.ModuleName = ResultValue(result, "picked_product"),
                             .CompanyName = ResultValue(result, "company_name_key"),
                             .AccessToken = token,
                             .ApiToken = ResultValue(result, "api_token")};
        // The category is accepted under either spelling, the first one winning, and stays unset
        // when both are empty.
        std::string category = ResultValue(result, "scenarioCategory");
        if (category.empty()) category = ResultValue(result, "scenario_category");
        if (!category.empty()) pick.ScenarioCategory = category;
        preferences.SetInt(PickerHasPickedKey, 1);
        preferences.SetString(PickerProductKey, pick.ModuleName);
        preferences.SetString(PickerCompanyKey, pick.CompanyName);
        preferences.SetString(PickerApiTokenKey, pick.ApiToken);
        // The pick is saved before the promise resolves, so whoever waits for it finds it stored.
        preferences.Save();
        std::exchange(pickerAppPromise, std::nullopt)->Resolve(std::move(pick));
    }
    Logger::Info("Login successful");
    Close();
}

// Does nothing on a page that is already closed. The flag is cleared even when the view is gone,
// so that a late callback sees the page as closed.
void LoginServicePage::Close() {
    if (!std::exchange(isOpen, false) || !webView) return;
    webView->Hide(FadeSeconds);
    webView->PageFinished.RemoveListener({this, &LoginServicePage::OnPageFinished});
}

void LoginServicePage::ForgetRememberedToken() {
    Preferences& preferences = Preferences::Current();
    preferences.DeleteKey(RememberedTokenKey);
    preferences.SetInt(RememberMeKey, 0);
}

}  // namespace Praxim
