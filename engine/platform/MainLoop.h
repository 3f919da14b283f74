#pragma once

#include <cstdint>

#include "engine/platform/Window.h"

namespace Praxim {

class Engine;

/// What a run of the main loop did.
struct MainLoopSummary {
    int64_t Frames = 0;
    /// Of the frames, those that were drawn and shown.
    int64_t Drawn = 0;
    /// From the last frame drawn to the end.
    double SecondsAtRest = 0;
};

/// Runs an engine in a window: opens the window while it starts the engine on a scene, steps it 60 times a second
/// whatever the display's rate, and draws only the frames that differ. Returns, after the quit callbacks, when the
/// user, the system or the engine asks to quit. Throws `WindowException` when the window cannot be opened.
MainLoopSummary RunMainLoop(Engine& engine, const Window::Options& window, const char* firstScene);

}  // namespace Praxim
