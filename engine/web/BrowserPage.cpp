/*
 * Follows a page's latest load from request to report. Begin and Stop raise the turn, Receive
 * drops load news that bears another turn, and Finish ends the load and calls back. Watch, which
 * Browser runs once a frame, fails a load that makes no progress. Before the first load and after
 * a loss there is no browser, and Send then does nothing.
 */
#include "engine/web/BrowserPage.h"

#include "engine/net/Network.h"
#include "engine/net/Url.h"
#include "engine/render/Texture.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/web/Browser.h"

namespace Praxim {

using Kind = BrowserMessage::Kind;

BrowserPage::BrowserPage(ActionOf<int, const std::string&> finished)
    : finished(std::move(finished)),
      picture(std::make_shared<Texture>(Bitmap(1, 1, Color::White()), TextureFilter::Linear)) {}

BrowserPage::~BrowserPage() {
    Send({Kind::Close});
}

void BrowserPage::Configure(Settings value) {
    // A layout without size still gives one pixel, and the upper limit is the one that
    // BrowserMessage sizes its longest text by.
    value.Width = std::clamp(value.Width, 1, BrowserMessage::MaxSide);
    value.Height = std::clamp(value.Height, 1, BrowserMessage::MaxSide);
    if (value == settings) return;
    settings = std::move(value);
    SendSettings();
    // The value stays as it was; the call renews the work handle, which also depends on IsOnShow.
    SetLoading(loading);
}

void BrowserPage::Load(std::string target) {
    address = std::move(target);
    Begin(Kind::Load);
}

void BrowserPage::Retry() {
    // A browser that was lost has lost the page too, and what was typed in it.
    Begin(browser ? Kind::Resend : Kind::Load);
}

void BrowserPage::Begin(Kind how) {
    answered = false;
    activeAt = Time::UnscaledNow();
    SetLoading(true);
    if (!Url::IsWeb(address) || !Url::Parse(address)) return FailSoon("Not an HTTP or HTTPS address");
    if (Network::IsSwitchedOff()) return FailSoon(Network::SwitchedOffText);

    if (!browser) {
        browser = Browser::Current();
        number = browser->Open(*this);
        // Settings given before now were not sent, and the browser needs them before the first
        // load, since they bring the page into being.
        SendSettings();
    }
    Send({.What = how, .Numbers = {++turn, settings.KeepsFailedForms}, .Text = address});
}

void BrowserPage::Send(BrowserMessage message) {
    message.Page = number;
    if (browser) browser->Send(message);
}

void BrowserPage::Receive(const BrowserMessage& message) {
    // A picture's first number is its width, so it must not reach the comparison with the turn.
    if (message.What == Kind::Picture) return Paint(message);
    if (message.Numbers[0] != turn) return;
    answered = true;
    if (message.What == Kind::Cancelled) return SetLoading(false);

    if (!message.Text.empty()) address = message.Text;
    if (message.What == Kind::Loading) {
        activeAt = Time::UnscaledNow();
        SetLoading(true);
    } else {
        Finish(message.Numbers[1], message.Detail);
    }
}

void BrowserPage::Watch() {
    if (!loading) return;
    if (Network::IsSwitchedOff()) {
        // Raises the turn before reporting, so that late news of this load is ignored.
        Stop();
        Finish(0, Network::SwitchedOffText);
    } else if (Time::UnscaledNow() - activeAt >= StallTimeout) {
        if (!answered) return browser->Abandon("Page timeout: the browser does not answer");
        Stop();
        Finish(0, "Page timeout: the transfer has stalled");
    }
}

void BrowserPage::Lose(const std::string& reason) {
    // Emptied first, so that the Stop inside FailSoon only raises the turn, and a later Retry
    // becomes a plain load in a newly opened page.
    browser = nullptr;
    picture->SetPixels(Bitmap(1, 1, Color::White()));
    FailSoon(reason);
}

void BrowserPage::SendSettings() {
    Send({.What = Kind::Configure,
          .Numbers = {settings.Width, settings.Height, RoundToInt(settings.Zoom * 1000), settings.IsOnShow},
          .Text = settings.UserAgent,
          .Detail = settings.Languages});
}

void BrowserPage::SetLoading(bool value) {
    loading = value;
    // The new handle is taken before the assignment releases the old one, so continuing work
    // leaves no gap.
    pending = loading || (browser && settings.IsOnShow) ? Engine::Current().GetMailbox()->BeginWork() : nullptr;
}

void BrowserPage::Stop() {
    Send({.What = Kind::Stop, .Numbers = {++turn}});
}

void BrowserPage::Finish(int status, const std::string& reason) {
    error = reason;
    SetLoading(false);
    // The callback gets a copy, because it may start a load that overwrites the address.
    finished(status, std::string(address));
}

void BrowserPage::FailSoon(std::string reason) {
    Stop();
    // If Stop has made the turn 5 and a new load makes it 6 before this runs, the old failure is
    // dropped.
    Engine::Current().GetMailbox()->Post({this, [this, reason = std::move(reason), failedTurn = turn] {
                                              if (turn == failedTurn) Finish(0, reason);
                                          }});
}

void BrowserPage::Paint(const BrowserMessage& message) {
    const PixelRect area{0, 0, message.Numbers[0], message.Numbers[1]};
    // The bitmap is replaced only when the size changes. Rows lie 4 * width bytes apart, so 400
    // for a width of 100.
    if (area != picture->Pixels().Area()) picture->SetPixels(Bitmap(area.width, area.height));
    picture->Write(area, {reinterpret_cast<const uint8_t*>(message.Text.data()), message.Text.size()}, 4 * area.width);
}

}  // namespace Praxim
