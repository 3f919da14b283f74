/*
 * Declares the registration of the animation types, with `Engine` only forward-declared.
 */
#pragma once

namespace Praxim {

class Engine;

void RegisterUiAnimations(Engine& engine);

}  // namespace Praxim
