#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Praxim {

class Bitmap;
class Input;
struct Resolution;

/// There is no display, or no OpenGL ES 3. The message is one line, written for the user.
struct WindowException : Exception {
    using Exception::Exception;
};

/// The program's window and its OpenGL ES 3 context, which is current for as long as the window lives.
class Window final : public Trackable {
public:
    struct Options {
        std::string Title;
        /// On a display this is in the desktop's units, and shrinks to what fits.
        glm::ivec2 Size{540, 960};
        /// Needs no display, and gets no input.
        bool OffScreen = false;
        /// Told on the thread that opens the window, as soon as the size that it opens at is known and before it shows,
        /// so that what it will show can be laid out meanwhile. In the desktop's units, which are mostly pixels.
        std::function<void(glm::ivec2)> SizeKnown;
    };

    /// What the system has asked of the program since the last look.
    struct Requests {
        /// The window was closed, or the process was told to end.
        bool Quit = false;
        /// What the window showed has been lost.
        bool Redraw = false;
    };

    /// The window system's video part, started on the calling thread and held while this lives, so that a window
    /// then opened on another thread finds it started. Started while the process still has one thread, it reads the
    /// window system's tables of key combinations (half a megabyte, a character at a time) about twice as fast
    /// as once other threads make each read take a lock. Where it cannot start, the window tells why.
    class EarlyVideo {
    public:
        explicit EarlyVideo(const Options& options);
        EarlyVideo(const EarlyVideo&) = delete;
        EarlyVideo& operator=(const EarlyVideo&) = delete;
        ~EarlyVideo();

    private:
        bool started;
    };

    /// Throws `WindowException`.
    explicit Window(const Options& options);
    ~Window();

    glm::ivec2 PixelSize() const;
    bool IsMinimised() const;

    /// Posts what the user has done to `input`. Does not wait.
    Requests Poll(Input& input);

    /// Shows what has been drawn.
    void Present();
    /// Hands the context to another thread: the thread that has it lets it go, and the other then takes it.
    void ReleaseContext();
    void TakeContext();
    /// Has the window system forget what it keeps for the calling thread, which opened or tried to open a window and
    /// now ends without it.
    static void ForgetThread();

    /// Where the field that takes text lies, for the window system to place its input methods; none when no field does.
    void SetTextEntryArea(const std::optional<Rect>& area);
    void SetKeepsScreenAwake(bool awake);

    std::string ClipboardText() const;
    void SetClipboardText(const std::string& text);

    void SetCursorVisible(bool visible);
    /// Holds the cursor in the window, hidden, and reports only how the mouse turns.
    void SetCursorLocked(bool locked);
    /// None for the system's own; the hot spot is in pixels from the top left corner.
    void SetCursorImage(const Bitmap* picture, glm::ivec2 hotSpot);

    bool IsFullScreen() const;
    /// Of the display that the window is on, the smallest first.
    std::vector<Resolution> DisplayModes() const;
    int RefreshRate() const;
    void SetResolution(glm::ivec2 size, bool fullScreen);

private:
    struct Native;
    std::unique_ptr<Native> native;
};

}  // namespace Praxim
