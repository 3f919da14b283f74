#pragma once

namespace Praxim {

class Engine;

void RegisterTweens(Engine& engine);

}  // namespace Praxim
