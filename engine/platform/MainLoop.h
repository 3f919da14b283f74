#pragma once

#include <cstdint>

namespace Praxim {

class Engine;
class Window;

/// What a run of the main loop did.
struct MainLoopSummary {
    int64_t Frames = 0;
    /// Of the frames, those that were drawn and shown.
    int64_t Drawn = 0;
    /// From the last frame drawn to the end.
    double SecondsAtRest = 0;
};

/// Runs an engine in a window: starts it on a scene, steps it 60 times a second whatever the display's rate, and draws
/// only the frames that differ. Returns, after the quit callbacks, when the user, the system or the engine asks to
/// quit.
MainLoopSummary RunMainLoop(Engine& engine, Window& window, const char* firstScene);

}  // namespace Praxim
