#pragma once

namespace Praxim {

class Engine;

/// Registers the start-up: sign-in and sign-out, the splash screen, the offline queue and the connectivity probe.
void RegisterStartup(Engine& engine);

}  // namespace Praxim
