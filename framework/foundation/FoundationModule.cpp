/*
 * Sets up the foundation layer for an engine by registering its four component and asset types,
 * then hooking the handling of unhandled promise exceptions to that engine.
 */
#include "framework/foundation/FoundationModule.h"

#include "framework/foundation/components/HighlanderDebug.h"
#include "framework/foundation/components/LifetimeComponents.h"
#include "framework/foundation/execution/PromiseExtensions.h"
#include "framework/foundation/tweening/TweenPreset.h"

namespace Praxim {

void RegisterFoundation(Engine& engine) {
    RegisterTypes<ApplicationQuitter, BehaviourLifetimeEventExposer, HighlanderDebug, TweenPresetAsset>();
    PromiseExtensions::AutoListenToUnhandledExceptions(engine);
}

}  // namespace Praxim
