#pragma once

namespace Praxim {

class Engine;

/// The makers' tools that the application itself offers in a developer build.
void RegisterDeveloper(Engine& engine);

}  // namespace Praxim
