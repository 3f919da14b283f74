#pragma once

namespace Praxim {

class Engine;

/// The duel mode's components and pages.
void RegisterDuel(Engine& engine);

}  // namespace Praxim
