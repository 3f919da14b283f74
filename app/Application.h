#pragma once

#include <string>
#include <vector>

#include "engine/scene/Engine.h"

namespace Praxim {

/// The application's scene.
inline constexpr const char* MainScene = "Main";
/// The framework's sign-in scene, before the application's in the build order.
inline constexpr const char* SignInScene = "SignIn";

/// The engine's settings for a run of the application with these launch arguments. "product=NAME" lays the
/// resources of `resources/products/NAME/`, such as another application configuration, over the others.
EngineOptions ApplicationOptions(std::vector<std::string> arguments);

/// The scene that the current run starts on, as its product's configuration says.
std::string FirstScene();

/// Registers everything that the application is made of: engine, framework and its own folders.
void RegisterApplication(Engine& engine);

}  // namespace Praxim
