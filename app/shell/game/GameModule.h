#pragma once

namespace Praxim {

class Engine;

/// Registers the quiz game, its scoring and effects, the result and highscore screens, the player and the avatars.
void RegisterGame(Engine& engine);

}  // namespace Praxim
