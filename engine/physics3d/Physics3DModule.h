#pragma once

namespace Praxim {

class Engine;

/// The 3D world's colliders, character controllers and pointer ray casters, and its step in each fixed step.
void RegisterPhysics3D(Engine& engine);

}  // namespace Praxim
