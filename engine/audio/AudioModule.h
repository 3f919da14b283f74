#pragma once

namespace Praxim {

class Engine;

void RegisterAudio(Engine& engine);

}  // namespace Praxim
