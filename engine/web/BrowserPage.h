#pragma once

#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/web/BrowserMessage.h"

namespace Praxim {

class Browser;
class Texture;

/// One page in the browser: what it is loading, and its picture. It costs nothing until its first load.
class BrowserPage : public Trackable {
public:
    /// Unscaled seconds without progress after which a load fails.
    static constexpr float StallTimeout = 30;

    struct Settings {
        int Width = 1, Height = 1;
        /// Pixels to a CSS pixel.
        float Zoom = 1;
        /// Only then does the picture follow the page.
        bool IsOnShow = false;
        std::string UserAgent;
        /// Those that pages are asked in, the best first and parted by commas, such as "nb-NO,en"; empty leaves the
        /// browser's own. The browser has one list for all its pages: the last given holds.
        std::string Languages;
        /// A server's failure to take a form that the page sent leaves the form on show, filled in, for `Retry`, rather
        /// than the server's page of failure. The failure is reported with its status all the same.
        bool KeepsFailedForms = false;

        bool operator==(const Settings&) const = default;
    };

    /// `finished` is called at the start of a frame with the status, which is 0 for a failure, and the address.
    explicit BrowserPage(ActionOf<int, const std::string&> finished);
    BrowserPage(const BrowserPage&) = delete;
    ~BrowserPage();

    void Configure(Settings value);
    void Load(std::string target);
    /// Tries the last load again. Where it was a form that the page sent, the same form is sent again with what was
    /// typed in it, which the page still holds; else the address is loaded again.
    void Retry();
    /// Passes on input.
    void Send(BrowserMessage message);

    const std::string& Address() const { return address; }
    bool IsLoading() const { return loading; }
    const std::string& ErrorText() const { return error; }
    const std::shared_ptr<Texture>& Picture() const { return picture; }

private:
    friend class Browser;

    void Receive(const BrowserMessage& message);
    void Watch();
    void Lose(const std::string& reason);

    void Begin(BrowserMessage::Kind how);
    void SendSettings();
    void SetLoading(bool value);
    void Stop();
    void Finish(int status, const std::string& reason);
    /// Fails in the next frame, unless another load has begun by then.
    void FailSoon(std::string reason);
    void Paint(const BrowserMessage& message);

    ActionOf<int, const std::string&> finished;
    Settings settings;
    std::shared_ptr<Texture> picture;
    /// Empty while the browser does not know the page.
    Ref<Browser> browser;
    int number = 0;

    std::string address, error;
    /// Grows with each load and stop, so that news of an earlier load can be told from that of the latest.
    int turn = 0;
    bool loading = false, answered = false;
    double activeAt = 0;
    /// A browser lives in real time, so a fake clock keeps pace while the page loads or is on show.
    std::shared_ptr<void> pending;
};

}  // namespace Praxim
