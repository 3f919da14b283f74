#pragma once

namespace Praxim {

class Engine;

/// The meshes, materials, renderers and cameras of the 3D world.
void RegisterWorld(Engine& engine);

}  // namespace Praxim
