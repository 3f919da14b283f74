#pragma once

#include "engine/core/Ref.h"

namespace Praxim {

class SceneObject;
class WebView;

/// The panel that a sign-in page in a web view shows in the page's place when a page of it does not come: it says why,
/// and its retry sends again what the learner had sent, so that nothing they typed is lost. The page owns one for its
/// web view and its panel of the template "startup/SignInUnreachable".
class SignInUnreachable {
public:
    /// After a page of the view has finished with the status: for one that failed, hides the view and shows the
    /// panel saying why, and returns true; for one that came, hides the panel.
    bool Take(const Ref<SceneObject>& panel, WebView& view, int status, float fadeSeconds);
    /// Hides the panel and tries the page that failed again, showing the view again at once if it showed that page.
    void Retry(const Ref<SceneObject>& panel, WebView& view, float fadeSeconds);
    void Hide(const Ref<SceneObject>& panel);

    /// The text that says why a page did not come: a server that answered with an error, one that never answered, or
    /// one that could not be reached.
    static const char* ReasonToken(int status, const WebView& view);

private:
    bool pageWasShown = false;
};

}  // namespace Praxim
