#pragma once

namespace Praxim {

class Engine;

/// Registers the application's shell: controller, router and pages, chrome, overlays and small widgets.
void RegisterShell(Engine& engine);

}  // namespace Praxim
