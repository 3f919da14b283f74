#pragma once

namespace Praxim {

class Engine;

/// Registers the classes and start-up hooks of every engine folder above the scene model.
void RegisterEngineModules(Engine& engine);

}  // namespace Praxim
