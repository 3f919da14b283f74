#include "engine/navigation/NavigationModule.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/scene/Engine.h"

namespace Praxim {

void RegisterNavigationMeshes(Engine& engine) {
    RegisterTypes<NavigationArea, NavigationSettings, NavMeshAgent>();
    // Made now, so that it bakes when the first scene has loaded.
    engine.State<NavMesh>();
}

}  // namespace Praxim
