#pragma once

namespace Praxim {

class Engine;

void RegisterText(Engine& engine);

}  // namespace Praxim
