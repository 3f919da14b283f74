#pragma once

namespace Praxim {

class Engine;

void RegisterLayout(Engine& engine);

}  // namespace Praxim
