#pragma once

namespace Praxim {

class Engine;

void RegisterUi(Engine& engine);

}  // namespace Praxim
