#include "engine/Modules.h"

#include "engine/ui/graphics/GraphicsModule.h"

namespace Praxim {

void RegisterEngineModules(Engine& engine) {
    RegisterGraphics(engine);
}

}  // namespace Praxim
