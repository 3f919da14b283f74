#pragma once

namespace Praxim {

class Engine;

/// The player of 3D scenarios, its missions and storyboards.
void RegisterPlayer(Engine& engine);

}  // namespace Praxim
