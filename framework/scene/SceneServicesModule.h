#pragma once

namespace Praxim {

class Engine;

/// Registers sound, pointer interaction, and drag and drop.
void RegisterSceneServices(Engine& engine);

}  // namespace Praxim
