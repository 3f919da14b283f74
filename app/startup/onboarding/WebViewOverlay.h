#pragma once

#include <memory>
#include <string>

#include "app/shell/overlays/OverlayPanel.h"
#include "app/shell/overlays/UINavigation.h"

namespace Praxim {

class SceneObject;
class WebView;

/// Shows a web page that someone asked for on the bus, such as the privacy policy or a survey, in the learner's
/// language, and answers when it is closed or reaches the address that ends it. One page at a time: a new request takes
/// the place of the open one.
class WebViewOverlay final : public OverlayPanel {
public:
    static constexpr float FadeSeconds = 0.4f;

    static void Describe(TypeBuilder<WebViewOverlay>& type);

    void OnShowWebPage(UINavigation::ShowWebPage& message);
    /// Bound to the close button too.
    void Close();

    const Ref<WebView>& CurrentWebView() const { return webView; }

private:
    void OnInitialize() override;
    void OnShowComplete() override;
    void OnHide() override;
    void OnDestroyed() override;
    void OnPageFinished(int status, const std::string& address);
    void DestroyWebView();

    Ref<WebView> webViewTemplate;
    Ref<SceneObject> webViewContainer;
    Ref<WebView> webView;
    std::string url;
    std::shared_ptr<UINavigation::ShowWebPage> currentEvent;
};

}  // namespace Praxim
