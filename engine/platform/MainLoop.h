#pragma once

namespace Praxim {

class Engine;
class Window;

/// Runs an engine in a window: starts it on a scene, steps it 60 times a second whatever the display's rate, and draws
/// only the frames that differ. Returns, after the quit callbacks, when the user, the system or the engine asks to
/// quit.
void RunMainLoop(Engine& engine, Window& window, const char* firstScene);

}  // namespace Praxim
