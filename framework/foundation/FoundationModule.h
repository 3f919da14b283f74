/*
 * Declares the foundation's setup entry point, needing `Engine` only by reference.
 */
#pragma once

namespace Praxim {

class Engine;

void RegisterFoundation(Engine& engine);

}  // namespace Praxim
