/*
 * Declares the one call that connects pointer events to an engine.
 */
#pragma once

namespace Praxim {

class Engine;

void RegisterPointerEvents(Engine& engine);

}  // namespace Praxim
