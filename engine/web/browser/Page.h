#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/web/BrowserMessage.h"

using GtkWidget = struct _GtkWidget;
using WebKitWebContext = struct _WebKitWebContext;
using WebKitWebView = struct _WebKitWebView;

namespace Praxim {

inline constexpr int EngineSocket = 0;

/// Ends the program if the engine is gone.
void TellEngine(const BrowserMessage& message);

/// One of the engine's pages: a web view in a window that is never on the screen.
class Page : public std::enable_shared_from_this<Page> {
public:
    Page(int number, WebKitWebContext* context);
    Page(const Page&) = delete;
    ~Page();

    void Handle(BrowserMessage message);

private:
    struct Signals;

    void Configure(const BrowserMessage& message);
    void Load(const std::string& address);
    void Report(BrowserMessage::Kind kind, const char* address, int status = 0, const char* reason = "");
    void SchedulePicture();
    void SendPicture();
    void FeedInput();

    int number;
    GtkWidget* window;
    WebKitWebView* view;

    int turn = 0;
    /// The engine's address has not begun to load, so what ends now is an earlier load.
    bool awaitingStart = false;
    bool failed = false;
    /// Of the engine's last load: see `BrowserPage::Settings::KeepsFailedForms`.
    bool keepsFailedForms = false;
    /// The status of a server's failure whose page was refused so that the form sent to it stays on show.
    int keptFormStatus = 0;

    bool onShow = false;
    unsigned pictureTimer = 0;
    /// The "Accept-Language" header of the engine's own loads. The context's languages, which its other requests
    /// take, reach the network process on a way of their own, and may come after a load that follows them at once.
    std::string acceptLanguage;

    std::deque<BrowserMessage> input;
    unsigned inputTimer = 0;
    bool buttonDown = false;
};

}  // namespace Praxim
