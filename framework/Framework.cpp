/*
 * Runs the registration step of the engine's modules and then of each framework folder, handing
 * the same engine to all of them. The order matters to whoever adds a step: `RegisterServices`
 * comes before `RegisterBackend`, which writes into the `BackendLink` that belongs to the services
 * folder.
 */
#include "framework/Framework.h"

#include "engine/Modules.h"
#include "framework/backend/BackendModule.h"
#include "framework/characters/CharactersModule.h"
#include "framework/dialog/DialogModule.h"
#include "framework/events/EventsModule.h"
#include "framework/foundation/FoundationModule.h"
#include "framework/minigames/MinigamesModule.h"
#include "framework/player/PlayerModule.h"
#include "framework/scene/SceneServicesModule.h"
#include "framework/services/ServicesModule.h"
#include "framework/styling/StylingModule.h"
#include "framework/ui/UiModule.h"

namespace Praxim {

void RegisterFramework(Engine& engine) {
    RegisterEngineModules(engine);
    RegisterFoundation(engine);
    RegisterEventsAndBinding(engine);
    RegisterServices(engine);
    RegisterStyling(engine);
    RegisterUi(engine);
    RegisterBackend(engine);
    RegisterSceneServices(engine);
    RegisterMinigames(engine);
    RegisterCharacters(engine);
    RegisterDialog(engine);
    RegisterPlayer(engine);
}

}  // namespace Praxim
