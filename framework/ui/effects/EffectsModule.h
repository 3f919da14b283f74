#pragma once

namespace Praxim {

class Engine;

/// Registers the particle effects, the screen fader and the floating texts.
void RegisterUiEffects(Engine& engine);

}  // namespace Praxim
