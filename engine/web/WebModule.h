#pragma once

namespace Praxim {

class Engine;

void RegisterWeb(Engine& engine);

}  // namespace Praxim
