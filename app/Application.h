#pragma once

#include <string>
#include <vector>

#include "engine/scene/Engine.h"

namespace Praxim {

/// The scene that the application starts on.
inline constexpr const char* MainScene = "Main";

/// The engine's settings for a run of the application with these launch arguments.
EngineOptions ApplicationOptions(std::vector<std::string> arguments);

/// Registers everything that the application is made of: engine, framework and its own folders.
void RegisterApplication(Engine& engine);

}  // namespace Praxim
