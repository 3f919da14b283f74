#include "framework/foundation/FoundationModule.h"

#include "framework/foundation/components/HighlanderDebug.h"
#include "framework/foundation/components/LifetimeComponents.h"
#include "framework/foundation/execution/PromiseExtensions.h"

namespace Praxim {

void RegisterFoundation(Engine& engine) {
    RegisterTypes<ApplicationQuitter, BehaviourLifetimeEventExposer, HighlanderDebug>();
    PromiseExtensions::AutoListenToUnhandledExceptions(engine);
}

}  // namespace Praxim
