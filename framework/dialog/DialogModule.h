#pragma once

namespace Praxim {

class Engine;

/// Dialog documents, their repository, the requirement language and the dialog events.
void RegisterDialog(Engine& engine);

}  // namespace Praxim
