/*
 * Takes deep links, reads a token and the choice of backend from their query, and starts the
 * sign-in through `User::Initialize`. The token is kept in the engine's state, not in the
 * component, so the static getters need no instance.
 */
#include "framework/backend/user/UrlSchemeHandler.h"

#include "engine/core/Strings.h"
#include "engine/net/SystemBrowser.h"
#include "framework/backend/api/API.h"
#include "framework/backend/user/User.h"
#include "framework/services/launch/Deeplink.h"

namespace Praxim {
namespace {

constexpr size_t ShortestToken = 11;

struct HandedOver {
    static HandedOver& Current() { return Engine::Current().State<HandedOver>(); }

    std::string Token;
    bool HaveToken = false;
};

bool IsTokenEntry(std::string_view entry) {
    return entry.starts_with("token=") || entry.starts_with("accessToken=") || entry.starts_with("access_token=");
}

}  // namespace

void UrlSchemeHandler::Describe(TypeBuilder<UrlSchemeHandler>& type) {
    type.Base<ObservableBehaviour>()
        .Field("redirectURL", &UrlSchemeHandler::redirectURL)
        .Method("OnOpenWithUrl", &UrlSchemeHandler::OnOpenWithUrl)
        .Method("SetTestToken", &UrlSchemeHandler::SetTestToken)
        .Method("QuitWithURL", &UrlSchemeHandler::QuitWithURL);
}

std::string UrlSchemeHandler::Token() {
    return HandedOver::Current().Token;
}

bool UrlSchemeHandler::HaveToken() {
    return HandedOver::Current().HaveToken;
}

void UrlSchemeHandler::OnAwake() {
    Deeplink::Received().Subscribe({this, &UrlSchemeHandler::OnOpenWithUrl});
}

void UrlSchemeHandler::OnOpenWithUrl(const std::string& link) {
    const std::string received = "URL parameter recived: " + Deeplink::WithoutTokens(link);
    Logger::Warning(received);
    // A link without '?' gives a single part and is left alone. Only the text between the first
    // and a second '?' is read.
    const auto parts = Strings::Split(link, '?');
    if (parts.size() < 2) return;

    for (const std::string_view entry : Strings::Split(parts[1], '&')) {
        if (IsTokenEntry(entry)) {
            HandedOver& handed = HandedOver::Current();
            // Cuts after the first '=' only, so a token that itself contains '=' stays whole.
            handed.Token = entry.substr(entry.find('=') + 1);
            // A token of 10 characters is passed over and the search goes on, while one of 11 is
            // tried.
            if (handed.Token.size() < ShortestToken) continue;
            handed.HaveToken = true;
            Logger::Info("Got token from portal app!");
            User::Initialize(handed.Token);
            return;
        }
        // Entries are handled in order, and a usable token ends the loop. In
        // "?staging=true&token=..." the backend is therefore chosen before the sign-in starts.
        if (Strings::EqualsIgnoringAsciiCase(entry, "staging=true")) API::SetEnvironment(BackendEnvironment::Staging);
        if (Strings::EqualsIgnoringAsciiCase(entry, "rc=true"))
            API::SetEnvironment(BackendEnvironment::ReleaseCandidate);
    }
    Logger::Warning(received);
}

void UrlSchemeHandler::SetTestToken() {
    HandedOver::Current() = {.Token = testToken, .HaveToken = true};
}

void UrlSchemeHandler::QuitWithURL() {
    SystemBrowser::Open(redirectURL);
    Engine::Current().RequestQuit();
}

}  // namespace Praxim
