#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Delegate.h"
#include "engine/platform/Window.h"

namespace Praxim {

class Engine;
class Renderer;

/// What a run of the main loop did.
struct MainLoopSummary {
    int64_t Frames = 0;
    /// Of the frames, those that were drawn and shown.
    int64_t Drawn = 0;
    /// From the last frame drawn to the end.
    double SecondsAtRest = 0;
};

/// Opens the window on a thread of its own, with the renderer that draws into it, while the engine is made and starts
/// on the main thread: the window system and the graphics driver take about as long to load as the first scene. The
/// window system's video part starts first, on the calling thread, before there is another. Until the main loop has
/// loaded its first scene, this thread has the renderer prepare its kinds of batch: then the first frame is near, and
/// it would wait for the kind being prepared.
class WindowOpening {
public:
    struct Opened {
        std::unique_ptr<Window> window;
        std::unique_ptr<Renderer> renderer;
    };

    explicit WindowOpening(Window::Options options);
    WindowOpening(const WindowOpening&) = delete;
    WindowOpening& operator=(const WindowOpening&) = delete;
    /// A window that was not taken, as when the engine failed to start, closes with its thread.
    ~WindowOpening();

    /// Waits until the size that the window opens at is known. Throws what opening it threw.
    glm::ivec2 Size();
    /// Has the thread prepare no more kinds of batch once the one it prepares is ready, as the window is soon taken.
    void StopPreparing();
    /// Waits for the window, whose context is then current on this thread. Throws what opening it threw.
    Opened Take();

private:
    void Open(Window::Options options);
    void Tell(FunctionRef<void()> change);
    bool IsWanted();

    /// Before the thread, so that the process has only the one thread while it starts.
    Window::EarlyVideo video;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<glm::ivec2> size;
    std::exception_ptr failure;
    /// Whether the window is soon taken.
    bool wanted = false;
    Opened opened;
    std::thread thread;
};

/// Runs an engine in a window that is opening: starts the engine on a scene meanwhile, steps it 60 times a second
/// whatever the display's rate, and sooner when an answer that the main thread waits on arrives
/// (`Mailbox::BeginAnswer`), and draws only the frames that differ. Returns, after the quit callbacks, when the user,
/// the system or the engine asks to quit. Throws `WindowException` when the window cannot be opened.
MainLoopSummary RunMainLoop(Engine& engine, WindowOpening& window, const char* firstScene);
/// The same in a window that it opens.
MainLoopSummary RunMainLoop(Engine& engine, const Window::Options& window, const char* firstScene);

}  // namespace Praxim
