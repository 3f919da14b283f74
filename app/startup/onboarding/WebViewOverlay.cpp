/*
 * Answers bus requests to show a web page by cloning a web view from the template and loading the
 * address into it. OnShowWebPage keeps the request and starts showing the panel; OnShowComplete
 * loads the page once the panel is up. The request can end through Close, OnHide, OnDestroyed or a
 * newer request, so these paths check that it is still pending before resolving it.
 */
#include "app/startup/onboarding/WebViewOverlay.h"

#include "engine/core/Logger.h"
#include "engine/net/Url.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebView.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Languages.h"

namespace Praxim {

void WebViewOverlay::Describe(TypeBuilder<WebViewOverlay>& type) {
    type.Base<OverlayPanel>()
        .Field("webViewTemplate", &WebViewOverlay::webViewTemplate)
        .Field("webViewContainer", &WebViewOverlay::webViewContainer)
        .Method("Close", &WebViewOverlay::Close);
}

void WebViewOverlay::OnInitialize() {
    EventBus::Subscribe(this, &WebViewOverlay::OnShowWebPage);
}

void WebViewOverlay::OnDestroyed() {
    // Whoever raised the request would otherwise be left with one that stays pending.
    if (currentEvent && currentEvent->IsPending()) currentEvent->Resolve();
}

void WebViewOverlay::OnShowWebPage(UINavigation::ShowWebPage& message) {
    // Only pages of the web: an address from content must not open the device's files.
    if (!Url::IsWeb(message.Url)) {
        Logger::Warning("The web view opens only web pages, not: " + std::string(Url::WithoutQuery(message.Url)));
        return message.Resolve();
    }
    // The earlier request must be answered before currentEvent is overwritten below, which drops
    // the overlay's hold on it.
    if (currentEvent && currentEvent->IsPending()) currentEvent->Resolve();
    DestroyWebView();
    currentEvent = EventBus::Share(message);
    url = message.Url;
    webView = Instantiate(webViewTemplate, webViewContainer);
    webView->Object().SetActive(true);
    // The page, such as the privacy policy, speaks the learner's language where it has it.
    webView->SetLanguages(Languages::GetLocaleFromName(App::State::Language()).value_or(""));
    // An empty CloseOnUrl adds no listener: any address starts with an empty string, so the first
    // finished page would close the overlay.
    if (!message.CloseOnUrl.empty()) webView->PageFinished.AddListener({this, &WebViewOverlay::OnPageFinished});
    Show();
}

void WebViewOverlay::OnShowComplete() {
    // Close may have destroyed the view while the panel was still appearing.
    if (!webView) return;
    webView->GetRectTransform().SetPlacement(RectPlacement::Stretched());
    webView->Load(url);
    webView->Show(FadeSeconds);
}

void WebViewOverlay::OnPageFinished(int, const std::string& address) {
    // A prefix is enough, so an address with a query after the expected part still ends the page.
    if (!currentEvent || !address.starts_with(currentEvent->CloseOnUrl)) return;
    Log::Write(this, "WEB VIEW: Page Finished because it hit: " + std::string(Url::WithoutQuery(address)));
    Close();
}

void WebViewOverlay::Close() {
    if (currentEvent && currentEvent->IsPending()) {
        currentEvent->Resolve();
    } else {
        Log::Write(this, "This web view event has already been resolved!", LogKind::Warning);
    }
    DestroyWebView();
    Hide();
}

void WebViewOverlay::OnHide() {
    // A tap beside the page closes it as the close button does.
    if (currentEvent && currentEvent->IsPending()) currentEvent->Resolve();
    DestroyWebView();
}

void WebViewOverlay::DestroyWebView() {
    if (webView) webView->Object().Destroy();
    // The null reference tells OnShowComplete, and a second call here, that there is no view.
    webView = nullptr;
}

}  // namespace Praxim
