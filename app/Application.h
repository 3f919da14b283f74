#pragma once

namespace Praxim {

class Engine;

/// Registers everything that the application is made of: engine, framework and its own folders.
void RegisterApplication(Engine& engine);

}  // namespace Praxim
