#include "engine/platform/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/CanvasSystem.h"

namespace Praxim {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// Keeps frames on a steady beat, and gives the beat up rather than race to catch it after a slow frame.
class FramePacer {
public:
    /// Sleeps until the next frame is due, and returns the seconds since the previous one.
    double Wait() {
        std::this_thread::sleep_until(due);
        const auto now = Clock::now();
        due = std::max(due + std::chrono::duration_cast<Clock::duration>(Seconds(Time::FrameSeconds)), now);
        return Seconds(now - std::exchange(previous, now)).count();
    }

private:
    Clock::time_point previous = Clock::now();
    Clock::time_point due = previous;
};

}  // namespace

MainLoopSummary RunMainLoop(Engine& engine, Window& window, const char* firstScene) {
    const auto renderer = Renderer::CreateForOpenGl();
    CanvasSystem& canvases = CanvasSystem::Current();
    Input& input = Input::Current();
    Clipboard::Current().Connect(window);
    SystemCursor::Current().Connect(window);
    Screen::Current().Connect(window);
    canvases.SetScreenSize(window.PixelSize());
    // The renderer outlives the run of the engine.
    canvases.SetScreenReader(Detached([drawer = renderer.get(), frame = &canvases] {
        frame->Draw(*drawer);
        return drawer->ReadPixels();
    }));
    engine.Start(firstScene);

    MainLoopSummary summary;
    Clock::time_point lastDrawn = Clock::now();
    bool preparing = true;
    for (FramePacer pacer; !engine.IsQuitRequested(); ++summary.Frames) {
        const double seconds = pacer.Wait();
        const Clock::time_point frameStart = Clock::now();
        const Window::Requests requests = window.Poll(input);
        if (requests.Quit) break;
        if (requests.Redraw) canvases.SetScreenSize(window.PixelSize());

        // Frames go on while it is paused, so that a result on its way to the backend still arrives.
        engine.SetPaused(window.IsMinimised());
        engine.Step(seconds);

        window.SetTextEntryArea(input.TextEntryArea());
        window.SetKeepsScreenAwake(engine.State<ScreenSleep>().Timeout == ScreenSleep::Never);
        if (!engine.IsPaused() && (requests.Redraw || canvases.NeedsDrawing())) {
            canvases.Draw(*renderer);
            window.Present();
            lastDrawn = Clock::now();
            if (summary.Drawn++ == 0) {
                Logger::Info(
                    fmt::format("The first frame took {:.0f} ms", Milliseconds(lastDrawn - frameStart).count()));
            }
        } else if (preparing && summary.Drawn > 0) {
            // In a frame that shows nothing new, so that no motion waits for it.
            preparing = renderer->Prepare();
        }
    }
    engine.Quit();
    summary.SecondsAtRest = Seconds(Clock::now() - lastDrawn).count();
    return summary;
}

}  // namespace Praxim
