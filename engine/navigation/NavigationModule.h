/*
 * Declares the call that registers navigation's components and creates its mesh state.
 */
#pragma once

namespace Praxim {

class Engine;

void RegisterNavigationMeshes(Engine& engine);

}  // namespace Praxim
