#pragma once

#include "engine/scene/Engine.h"

namespace Praxim {

/// Registers the map, the lists, the scenario tiles, the introduction and the application's helpers.
void RegisterNavigation(Engine& engine);

}  // namespace Praxim
