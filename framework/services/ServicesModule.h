#pragma once

namespace Praxim {

class Engine;

void RegisterServices(Engine& engine);

}  // namespace Praxim
