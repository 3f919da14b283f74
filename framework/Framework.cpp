#include "framework/Framework.h"

#include "engine/Modules.h"

namespace Praxim {

void RegisterFramework(Engine& engine) {
    RegisterEngineModules(engine);
}

}  // namespace Praxim
