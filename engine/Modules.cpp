#include "engine/Modules.h"

namespace Praxim {

void RegisterEngineModules([[maybe_unused]] Engine& engine) {}

}  // namespace Praxim
