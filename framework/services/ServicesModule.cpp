/*
 * Connects the services to the engine at start-up. It registers their types, hooks language
 * changes, launch arguments and scene loads, and declares which resources are loaded at which
 * access moment, before it registers the resource provider.
 */
#include "framework/services/ServicesModule.h"

#include "engine/net/Network.h"
#include "engine/scene/Engine.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/diagnostics/ConsolePlusLive.h"
#include "framework/services/diagnostics/DiagnosticsTools.h"
#include "framework/services/diagnostics/RuntimeLog.h"
#include "framework/services/launch/AutoInitializer.h"
#include "framework/services/launch/Deeplink.h"
#include "framework/services/resources/ResourceConsumers.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "framework/services/texts/Localizer.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void RegisterServices(Engine& engine) {
    RegisterTypes<DeveloperSettings, ProjectSettings, DeeplinkReceiver, SimpleDeeplinkHandler>();
    RegisterTypes<RuntimeLog, LogEntryViewModel, ConsolePlusLive, ConsoleColorTester>();
    RegisterTypes<AssetWatcher, TimeController, TextStreamer, TouchInputFaker, EngineEventLoggerHelper>();

    if (Deployment::Current().IsLocal()) Network::SetServersAreLocal(true);
    // The event is kept in the state of the current engine, so an engine must already be current
    // when this runs.
    App::State::Events::OnLanguageChanged().Subscribe(&Localizer::OnLanguageChanged);
    // Launch arguments are taken in before a scene exists, whereas the automatic initialization on
    // the next line runs in answer to scene loads.
    engine.BeforeFirstScene(&Deeplink::ReceiveLaunchArguments);
    engine.OnSceneLoaded(&AutoInitializer::OnSceneLoadedInitialization);

    Texts::Register();
    // Settings are read before login because the sign-in itself may need them; the scoring
    // definitions below wait until the user is logged in.
    ResourceConsumers::Add({"Settings",
                            "c94b7e1a-32d6-4f05-8a7c-6b1e95d3f420",
                            {{"Settings", AccessMoment::BeforeLogin, &Settings::InitializeLocalizedSettings}}});
    ResourceConsumers::Add({"ScoringDefinition",
                            "2e8a6d94-b5c1-47f3-a0d9-71c4f8b2e653",
                            {{"ScoringDefinitions", AccessMoment::OnLoggedIn, &ScoringDefinition::Initialize}}});
    ResourceProvider::Register(engine);
}

}  // namespace Praxim
