#pragma once

namespace Praxim {

class Engine;

/// Registers the binders and the relays, and teaches markup the `{Property}` shorthand.
void RegisterEventsAndBinding(Engine& engine);

}  // namespace Praxim
