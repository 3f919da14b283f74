#pragma once

namespace Praxim {

class Engine;

void RegisterVideo(Engine& engine);

}  // namespace Praxim
