#include "engine/platform/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/FirstFrame.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/world/WorldAhead.h"

namespace Praxim {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// Keeps frames on a steady beat, and gives the beat up rather than race to catch it after a slow frame. An answer that
/// the main thread waits on, as a request's, starts the next frame as soon as it is in, no sooner than a quarter of a
/// beat after the last: a chain of requests, each sent once the one before is answered, then waits for the network
/// rather than for a frame at each link.
class FramePacer {
public:
    explicit FramePacer(Mailbox& mailbox) : mailbox(mailbox) {}

    /// Sleeps until the next frame is due, and returns the seconds since the previous one.
    double Wait() {
        if (mailbox.AwaitAnswer(due)) std::this_thread::sleep_until(previous + Beat / 4);
        const auto now = Clock::now();
        // After an early frame the beat starts again from it.
        due = now < due ? now + Beat : std::max(due + Beat, now);
        return Seconds(now - std::exchange(previous, now)).count();
    }

private:
    static constexpr auto Beat = std::chrono::duration_cast<Clock::duration>(Seconds(Time::FrameSeconds));

    Mailbox& mailbox;
    Clock::time_point previous = Clock::now();
    Clock::time_point due = previous;
};

}  // namespace

WindowOpening::WindowOpening(Window::Options options)
    : video(options), thread([this, options]() mutable { Open(std::move(options)); }) {}

WindowOpening::~WindowOpening() {
    if (!thread.joinable()) return;
    StopPreparing();
    thread.join();
}

glm::ivec2 WindowOpening::Size() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return size || failure; });
    if (!size) std::rethrow_exception(failure);
    return *size;
}

void WindowOpening::StopPreparing() {
    Tell([this] { wanted = true; });
}

WindowOpening::Opened WindowOpening::Take() {
    StopPreparing();
    thread.join();
    if (failure) std::rethrow_exception(failure);
    opened.window->TakeContext();
    return std::move(opened);
}

void WindowOpening::Open(Window::Options options) {
    try {
        options.SizeKnown = [this](glm::ivec2 known) { Tell([&] { size = known; }); };
        auto window = std::make_unique<Window>(options);
        auto renderer = Renderer::CreateForOpenGl();
        while (!IsWanted() && renderer->Prepare(Renderer::Kinds::Batches)) {
        }
        window->ReleaseContext();
        opened = {std::move(window), std::move(renderer)};
    } catch (...) {
        Tell([&] { failure = std::current_exception(); });
    }
    Window::ForgetThread();
}

void WindowOpening::Tell(FunctionRef<void()> change) {
    {
        const std::lock_guard lock(mutex);
        change();
    }
    changed.notify_all();
}

bool WindowOpening::IsWanted() {
    const std::lock_guard lock(mutex);
    return wanted;
}

MainLoopSummary RunMainLoop(Engine& engine, const Window::Options& options, const char* firstScene) {
    WindowOpening opening(options);
    return RunMainLoop(engine, opening, firstScene);
}

MainLoopSummary RunMainLoop(Engine& engine, WindowOpening& opening, const char* firstScene) {
    FirstFrame::Pending firstFrame;
    CanvasSystem& canvases = CanvasSystem::Current();
    Input& input = Input::Current();
    // Without a display nothing starts. The size is known well before the window opens, so the scene is laid out at it.
    const glm::ivec2 size = opening.Size();
    canvases.SetScreenSize(size);
    Screen::Current().SetResolution(size.x, size.y, false);
    engine.Start(firstScene);
    // Its first step takes about as long as the driver takes for a kind of batch.
    opening.StopPreparing();

    // The first frame's step goes on while the window opens.
    FramePacer pacer(*engine.GetMailbox());
    const double firstSeconds = pacer.Wait();
    Clock::time_point frameStart = Clock::now();
    engine.Step(firstSeconds);
    // What the first frame took is its own work, without the wait for the window.
    Clock::duration firstStep = Clock::now() - frameStart;
    const auto [window, renderer] = opening.Take();
    Clipboard::Current().Connect(*window);
    SystemCursor::Current().Connect(*window);
    Screen::Current().Connect(*window);
    // The renderer outlives the run of the engine.
    canvases.SetScreenReader(Detached([drawer = renderer.get(), frame = &canvases] {
        frame->Draw(*drawer);
        return drawer->ReadPixels();
    }));
    // Laid out for another size, it is stepped again before it is drawn.
    bool stepped = window->PixelSize() == size;

    MainLoopSummary summary;
    Clock::time_point lastDrawn = Clock::now();
    bool preparedAfterFirst = false;
    for (; !engine.IsQuitRequested(); ++summary.Frames) {
        const bool steps = !std::exchange(stepped, false);
        const double seconds = steps ? pacer.Wait() : 0;
        frameStart = Clock::now();
        const Window::Requests requests = window->Poll(input);
        if (requests.Quit) break;
        if (requests.Redraw) canvases.SetScreenSize(window->PixelSize());

        // Frames go on while it is paused, so that a result on its way to the backend still arrives.
        engine.SetPaused(window->IsMinimised());
        if (steps) engine.Step(seconds);

        window->SetTextEntryArea(input.TextEntryArea());
        window->SetKeepsScreenAwake(engine.State<ScreenSleep>().Timeout == ScreenSleep::Never);
        if (!engine.IsPaused() && (requests.Redraw || canvases.NeedsDrawing())) {
            canvases.Draw(*renderer);
            window->Present();
            lastDrawn = Clock::now();
            if (summary.Drawn++ == 0) {
                Logger::Info(fmt::format("The first frame took {:.0f} ms",
                                         Milliseconds(lastDrawn - frameStart + std::exchange(firstStep, {})).count()));
            }
        } else if (summary.Drawn > 0) {
            // In a frame that shows nothing new, so that no motion waits for it. Once all is ready it costs nothing.
            renderer->Prepare(WorldAhead::KindsToPrepare());
        }
        // Also when the first frame could not be drawn, as in a minimised window.
        firstFrame.Shown();
        if (summary.Drawn == 1 && !std::exchange(preparedAfterFirst, true)) {
            renderer->PrepareAfterFirstFrame(WorldAhead::KindsToPrepare());
        }
    }
    engine.Quit();
    summary.SecondsAtRest = Seconds(Clock::now() - lastDrawn).count();
    return summary;
}

}  // namespace Praxim
