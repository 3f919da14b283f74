#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Praxim {

/// What the engine and the browser program say to each other, over the socket that is the program's standard input.
/// Positions are pixels from a page's top left corner.
struct BrowserMessage {
    enum class Kind : int32_t {
        // To the browser. A page comes into being with its first `Configure`.
        Configure,  ///< Width, height, zoom in thousandths, whether it is on show; the user agent; the languages.
        Close,
        Load,         ///< The turn, whether a server's failure to take a form leaves the form on show; the address.
        Stop,         ///< The turn.
        Resend,       ///< As `Load`, but sends again the form whose sending failed, if the page still shows it.
        FindCookie,   ///< For no page. A ticket; the address and the cookie's name.
        PointerMove,  ///< X, y.
        PointerDown,  ///< X, y.
        PointerUp,    ///< X, y.
        Wheel,        ///< X, y, and thousandths of a notch rightwards and downwards.
        Key,          ///< Whether shift is held, whether control is; the key's name in the X Window System.
        Type,         ///< The text.
        Paste,        ///< The text.

        // From the browser. News of a load begins with the last turn that the browser was given.
        Loading,    ///< A load has begun or got further. The address.
        Cancelled,  ///< A load has ended with nothing to report.
        Finished,   ///< The status; the address. For a failure the status is 0, and the reason follows.
        Picture,    ///< Width, height; RGBA rows from the top.
        Cookie,     ///< The ticket; the value.
    };

    static constexpr int MaxSide = 4096;

    Kind What{};
    int32_t Page = 0;
    std::array<int32_t, 4> Numbers{};
    std::string Text, Detail;

    std::string Encode() const;
    /// Waits for a whole message. Nothing when the other side is gone or talks nonsense.
    static std::optional<BrowserMessage> Read(int socket);
};

}  // namespace Praxim
