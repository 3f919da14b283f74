#pragma once

namespace Praxim {

class Engine;

/// Canvases, graphics and masks, and the loading of textures and sprites from the resources.
void RegisterGraphics(Engine& engine);

}  // namespace Praxim
