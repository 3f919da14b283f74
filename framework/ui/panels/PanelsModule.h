#pragma once

namespace Praxim {

class Engine;

void RegisterPanels(Engine& engine);

}  // namespace Praxim
