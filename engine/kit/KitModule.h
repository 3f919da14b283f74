#pragma once

namespace Praxim {

class Engine;

void RegisterKit(Engine& engine);

}  // namespace Praxim
