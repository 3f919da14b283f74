#pragma once

namespace Praxim {

class Engine;

void RegisterParticles(Engine& engine);

}  // namespace Praxim
