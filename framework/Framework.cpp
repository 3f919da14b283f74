#include "framework/Framework.h"

#include "engine/Modules.h"
#include "framework/events/EventsModule.h"
#include "framework/foundation/FoundationModule.h"
#include "framework/styling/StylingModule.h"

namespace Praxim {

void RegisterFramework(Engine& engine) {
    RegisterEngineModules(engine);
    RegisterFoundation(engine);
    RegisterEventsAndBinding(engine);
    RegisterStyling(engine);
}

}  // namespace Praxim
