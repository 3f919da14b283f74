#pragma once

namespace Praxim {

class Engine;

void RegisterAnimation(Engine& engine);

}  // namespace Praxim
