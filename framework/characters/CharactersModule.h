/*
 * Declares the call that registers characters with the engine it is given.
 */
#pragma once

namespace Praxim {

class Engine;

void RegisterCharacters(Engine& engine);

}  // namespace Praxim
