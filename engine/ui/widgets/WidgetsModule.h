#pragma once

namespace Praxim {

class Engine;

void RegisterWidgets(Engine& engine);

}  // namespace Praxim
