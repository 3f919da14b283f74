#pragma once

namespace Praxim {

class Engine;

/// Registers sound, pointer interaction, drag and drop, cursors, hover effects and reactions.
void RegisterSceneServices(Engine& engine);

}  // namespace Praxim
