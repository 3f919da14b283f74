#pragma once

namespace Praxim {

class Engine;

void RegisterPhysics2D(Engine& engine);

}  // namespace Praxim
