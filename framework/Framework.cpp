#include "framework/Framework.h"

#include "engine/Modules.h"
#include "framework/foundation/FoundationModule.h"

namespace Praxim {

void RegisterFramework(Engine& engine) {
    RegisterEngineModules(engine);
    RegisterFoundation(engine);
}

}  // namespace Praxim
