/*
 * Draws a BrowserPage's picture as a graphic and feeds the page with input. Configure gathers
 * size, zoom, visibility and preferences into one set of settings; it runs before each load, after
 * changes of state and on each update while shown. The input handlers turn events into messages,
 * with pointer positions converted to the page's own pixels. The page reports the end of a load
 * through Report, which raises PageFinished.
 */
#include "engine/web/WebView.h"

#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/web/Browser.h"

namespace Praxim {
namespace {

using Kind = BrowserMessage::Kind;

/// Null for the keys that a page is not told of. Most of those reach it as text; Escape is the application's way back.
const char* BrowserKeyName(const KeyStroke& stroke) {
    // The letters count only with control held. Control with V is absent because OnKey deals with
    // it before asking here.
    switch (stroke.Key) {
        case Key::Return:
        case Key::KeypadEnter: return "Return";
        case Key::Tab: return "Tab";
        case Key::Backspace: return "BackSpace";
        case Key::Delete: return "Delete";
        case Key::Left: return "Left";
        case Key::Right: return "Right";
        case Key::Up: return "Up";
        case Key::Down: return "Down";
        case Key::Home: return "Home";
        case Key::End: return "End";
        case Key::PageUp: return "Page_Up";
        case Key::PageDown: return "Page_Down";
        case Key::A: return stroke.Control ? "a" : nullptr;
        case Key::C: return stroke.Control ? "c" : nullptr;
        case Key::X: return stroke.Control ? "x" : nullptr;
        default: return nullptr;
    }
}

}  // namespace

void WebView::Describe(TypeBuilder<WebView>& type) {
    // The two fields with setters reach the page at once; the plain ones wait for the next
    // Configure.
    type.Base<Graphic>()
        .Field("unitsPerCssPixel", &WebView::unitsPerCssPixel)
        .Field("userAgent", &WebView::userAgent, &WebView::SetUserAgent)
        .Field("languages", &WebView::languages, &WebView::SetLanguages)
        .Field("keepsFailedForms", &WebView::keepsFailedForms)
        .Method("Reload", &WebView::Reload);
}

void WebView::Load(std::string address) {
    // A hidden view is not configured by OnUpdate, so its size and a changed keepsFailedForms may
    // not have reached the page yet.
    Configure();
    page.Load(std::move(address));
}

void WebView::Retry() {
    Configure();
    page.Retry();
}

void WebView::Show(float seconds) {
    SetShown(true, seconds);
    if (IsActiveAndEnabled()) EventSystem::Current().Select(Object());
}

void WebView::Hide(float seconds) {
    SetShown(false, seconds);
    // The selection is cleared only if this view holds it, so hiding does not take the keyboard
    // from another object.
    if (EventSystem::Current().Selected() == &Object()) EventSystem::Current().Select(nullptr);
}

void WebView::SetUserAgent(std::string value) {
    userAgent = std::move(value);
    Configure();
}

void WebView::SetLanguages(std::string value) {
    languages = std::move(value);
    Configure();
}

void WebView::FindCookie(std::string address, std::string name, ActionOf<const std::string&> found) {
    Browser::Current().FindCookie(std::move(address), std::move(name), std::move(found));
}

void WebView::OnEnabled() {
    Graphic::OnEnabled();
    // Applies the stored state without a fade, which is also how a new view comes to start out
    // transparent.
    SetShown(shown, 0);
}

void WebView::OnDisabled() {
    Graphic::OnDisabled();
    Configure();
}

void WebView::OnUpdate() {
    if (!shown) return;
    // Size and canvas scale are simply read again each time; BrowserPage sends nothing when the
    // settings are unchanged.
    Configure();
    const Vector2 pointer = Input::Current().PointerPosition();
    if (std::exchange(lastPointer, pointer) == pointer) return;
    // While pressed, moves are sent even from outside the view, so that a drag past its edge goes
    // on.
    if (pressed || EventSystem::ObjectAt(pointer) == &Object()) SendPointer(Kind::PointerMove, pointer);
}

void WebView::FillMesh(Mesh& mesh) {
    mesh.AddRect(SnappedRect(), GetColor());
}

void WebView::OnPointerDown(const PointerData& pointer) {
    pressed = true;
    SendPointer(Kind::PointerDown, pointer.Position);
}

void WebView::OnPointerUp(const PointerData& pointer) {
    pressed = false;
    SendPointer(Kind::PointerUp, pointer.Position);
}

bool WebView::OnWheel(const PointerData& pointer) {
    SendPointer(Kind::Wheel, pointer.Position, pointer.Wheel);
    return true;
}

bool WebView::OnKey(const KeyStroke& stroke) {
    if (!stroke.IsDown) return false;
    // The page receives the text of the engine's clipboard rather than the key stroke.
    if (stroke.Control && stroke.Key == Key::V) {
        page.Send({.What = Kind::Paste, .Text = Clipboard::Current().Text()});
        return true;
    }
    const char* name = BrowserKeyName(stroke);
    if (name) page.Send({.What = Kind::Key, .Numbers = {stroke.Shift, stroke.Control}, .Text = name});
    return name != nullptr;
}

void WebView::OnText(const TypedText& text) {
    page.Send({.What = Kind::Type, .Text = text.Text});
}

std::optional<Rect> WebView::TextEntryArea() const {
    return GetRectTransform().WorldRect();
}

void WebView::SetShown(bool value, float seconds) {
    shown = value;
    // Pointers pass through as soon as hiding begins, even while the tint is still fading.
    SetTakesHits(shown);
    FadeTint(Color::White().WithAlpha(shown ? 1 : 0), seconds);
    Configure();
}

void WebView::Configure() {
    const float scale = CanvasScale();
    // With 1080 units at a scale of 0.5, the page is 540 pixels wide. At three units to a CSS
    // pixel the zoom is 1.5, which gives the page 360 CSS pixels.
    const Vector2 size = GetRectTransform().Size() * scale;
    page.Configure({RoundToInt(size.x), RoundToInt(size.y), scale * unitsPerCssPixel, shown && IsActiveAndEnabled(),
                    userAgent, languages, keepsFailedForms});
}

float WebView::CanvasScale() const {
    const Ref<Canvas> canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1;
}

void WebView::SendPointer(Kind kind, Vector2 screenPoint, Vector2 wheel) {
    const RectTransform& transform = GetRectTransform();
    const Vector2 local = transform.InverseTransformPoint({screenPoint, 0});
    const Rect& rect = transform.GetRect();
    // Measures from the top left corner, with y turned downwards. For a rectangle with its left at
    // -100 and its top at 50, the local point (-90, 30) at scale 2 becomes pixel (20, 40).
    const Vector2 pixel = Vector2(local.x - rect.x, rect.Max().y - local.y) * CanvasScale();
    // Wheel steps go out in thousandths, with y negated because the message counts downwards: a y
    // of 1 becomes -1000. Moves and presses leave both at 0.
    page.Send({.What = kind,
               .Numbers = {RoundToInt(pixel.x), RoundToInt(pixel.y), RoundToInt(wheel.x * 1000),
                           RoundToInt(wheel.y * -1000)}});
}

}  // namespace Praxim
