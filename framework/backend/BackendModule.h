#pragma once

namespace Praxim {

class Engine;

/// Registers the backend client's components, and tells the services who is signed in and where the content is.
void RegisterBackend(Engine& engine);

}  // namespace Praxim
