#include "app/startup/SignInUnreachable.h"

#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/Icon.h"
#include "engine/web/WebView.h"
#include "framework/ui/localized/LocalizedUIText.h"

namespace Praxim {

const char* SignInUnreachable::ReasonToken(int status, const WebView& view) {
    if (status >= 500) return "info_server_failed";
    // A server that took the request and never answered was reached; it is not the learner's connection that failed.
    if (Strings::ToLowerAscii(view.ErrorText()).find("timeout") != std::string::npos) return "sign_on_unreachable";
    return "info_connect_to_orvane_failed";
}

bool SignInUnreachable::Take(const Ref<SceneObject>& panel, WebView& view, int status, float fadeSeconds) {
    const bool failed = status == 0 || status >= 500;
    if (!failed) {
        Hide(panel);
        return false;
    }
    if (panel) {
        const char* token = ReasonToken(status, view);
        if (const Ref<LocalizedUIText> reason = panel->GetComponentInChildren<LocalizedUIText>(Inactive::Include))
            reason->SetToken(token);
        // A server that failed is not a connection that did, as the start's own failures show.
        if (const Ref<Icon> icon = panel->GetComponentInChildren<Icon>(Inactive::Include))
            icon->SetName(status >= 500 ? "error_outline" : "cloud_off");
        panel->SetActive(true);
    }
    // The panel says what happened in the page's place: drawn over the form, its words would run into the fields.
    pageWasShown = pageWasShown || view.IsShown();
    view.Hide(fadeSeconds);
    return true;
}

void SignInUnreachable::Retry(const Ref<SceneObject>& panel, WebView& view, float fadeSeconds) {
    Hide(panel);
    view.Retry();
    // The page that failed to be sent shows again as the learner left it, busy until the answer comes.
    if (std::exchange(pageWasShown, false)) view.Show(fadeSeconds);
}

void SignInUnreachable::Hide(const Ref<SceneObject>& panel) {
    if (panel) panel->SetActive(false);
}

}  // namespace Praxim
