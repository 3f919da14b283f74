#pragma once

namespace Praxim {

class Engine;

void RegisterNavigation(Engine& engine);

}  // namespace Praxim
