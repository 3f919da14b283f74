#pragma once

namespace Praxim {

class Engine;

/// Registers the classes and start-up hooks of the engine's modules and of every framework folder, lowest first.
void RegisterFramework(Engine& engine);

}  // namespace Praxim
