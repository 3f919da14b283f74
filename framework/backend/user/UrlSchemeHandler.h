#pragma once

#include <string>

#include "framework/foundation/components/Highlander.h"

namespace Praxim {

/// Signs in with the token of a link that opens the application, as a portal's does.
class UrlSchemeHandler final : public Highlander<UrlSchemeHandler> {
public:
    static void Describe(TypeBuilder<UrlSchemeHandler>& type);

    /// The last token that a link carried, and whether one was long enough to try.
    static std::string Token();
    static bool HaveToken();

    /// Reads the query up to its first usable token. "staging=true" or "rc=true" before that chooses the backend.
    void OnOpenWithUrl(const std::string& link);
    /// Takes `testToken` as if a link had carried it, without signing in.
    void SetTestToken();
    /// Opens `redirectURL` in the system's browser, and quits.
    void QuitWithURL();

    /// Set from code only, so that no token can ship in a scene.
    std::string testToken;

private:
    void OnAwake() override;

    std::string redirectURL;
};

}  // namespace Praxim
