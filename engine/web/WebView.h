#pragma once

#include <string>

#include "engine/scene/EngineEvent.h"
#include "engine/ui/events/Handlers.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/web/BrowserPage.h"

namespace Praxim {

/// A web page in a rectangle of the user interface, fed with the pointer and the keyboard. It starts hidden, and loads
/// whether or not it is shown or its object active. Only HTTP and HTTPS are loaded, with verified certificates.
class WebView final : public Graphic,
                      public IPressHandler,
                      public IDragHandler,
                      public IWheelHandler,
                      public IFocusHandler {
public:
    static void Describe(TypeBuilder<WebView>& type);

    /// Replaces any load in progress, which then reports nothing.
    void Load(std::string address);
    void Reload() { Load(Address()); }
    /// Tries a load that failed again: a form that the page sent is sent again as it was filled in, as a browser's
    /// "try again" does, and any other page is loaded again.
    void Retry();
    /// Whether a server's failure to take a form that the page sent leaves the form on show for `Retry`, in place of
    /// the server's page of failure; for a page whose owner shows the failure itself. Off by default.
    bool KeepsFailedForms() const { return keepsFailedForms; }
    void SetKeepsFailedForms(bool value) { keepsFailedForms = value; }
    /// Of the page that is shown or being loaded.
    const std::string& Address() const { return page.Address(); }
    bool IsLoading() const { return page.IsLoading(); }
    /// Why the last page failed; empty if it did not.
    const std::string& ErrorText() const { return page.ErrorText(); }

    /// Fades in, and takes the keyboard.
    void Show(float seconds = 0);
    /// Fades out, and lets pointers through from now on.
    void Hide(float seconds = 0);
    bool IsShown() const { return shown; }

    const std::string& UserAgent() const { return userAgent; }
    void SetUserAgent(std::string value);
    /// What the page is asked for in, as a phone's browser asks in the language the device is set to: the best
    /// first, parted by commas, such as "nb-NO,en". Empty leaves the browser's own.
    const std::string& Languages() const { return languages; }
    void SetLanguages(std::string value);

    /// See `Browser::FindCookie`.
    static void FindCookie(std::string address, std::string name, ActionOf<const std::string&> found);

    std::shared_ptr<const Texture> MainTexture() const override { return page.Picture(); }

    /// After every page, wherever it was asked for: the HTTP status, and the address at the end of the redirects.
    /// The status is 0 when there is no page: see `ErrorText`. A crash of the browser is reported so too.
    EngineEvent<int, const std::string&> PageFinished;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void FillMesh(Mesh& mesh) override;
    bool SnapsToPixels() const override { return true; }

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    bool OnWheel(const PointerData& pointer) override;
    bool OnKey(const KeyStroke& stroke) override;
    void OnText(const TypedText& text) override;
    std::optional<Rect> TextEntryArea() const override;

    void SetShown(bool value, float seconds);
    void Configure();
    /// Screen pixels to a unit, leaving aside any scaling of the panels that it lies in.
    float CanvasScale() const;
    void SendPointer(BrowserMessage::Kind kind, Vector2 screenPoint, Vector2 wheel = {});
    void Report(int status, const std::string& address) { PageFinished.Invoke(status, address); }

    /// Three makes a canvas of 1080 units as wide as a phone's browser.
    float unitsPerCssPixel = 3;
    std::string userAgent =
        "Mozilla/5.0 (Linux; Mobile) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile Safari/605.1.15";
    std::string languages;
    bool keepsFailedForms = false;

    BrowserPage page{{this, &WebView::Report}};
    bool shown = false, pressed = false;
    Vector2 lastPointer;
};

}  // namespace Praxim
