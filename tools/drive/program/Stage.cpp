/*
 * Runs the application inside the driver's process, one engine at a time, and keeps what must
 * survive from one run to the next: the data folder, server, account, language and network state.
 * Launch gathers the arguments, which may start the server, then replaces the engine, applies the
 * kept state to it and starts the scene. The setters store a value for later launches, and some
 * also apply it to the engine that is running.
 */
#include "tools/drive/program/Stage.h"

#include <cstdlib>

#include "app/Application.h"
#include "engine/net/SystemBrowser.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/world/WorldSystem.h"
#include "framework/services/config/App.h"
#include "tools/drive/Target.h"
#include "tools/drive/program/Samples.h"

namespace Praxim {
namespace {

constexpr auto LanguageKey = "Language";

}  // namespace

// The variable is looked up once, here, because Server later sets the same one for the stage's own
// server, which must not be mistaken for another.
Stage::Stage(DriveOptions given)
    : options(std::move(given)), isDeployedElsewhere(std::getenv("PRAXIM_DEPLOYMENT")), language(options.Language) {
    if (options.UsesToken) account.emplace();
}

// Defined here, where Engine is a complete type. Members are destroyed in reverse order, so the
// engine goes first, then the variable, then the server and at last the data folder.
Stage::~Stage() = default;

void Stage::Launch(std::string scene, bool signedIn) {
    // Set before ArgumentsFor, which reads it to decide on the server and token.
    signsIn = signedIn || scene == MainScene;
    EngineOptions settings = ApplicationOptions(ArgumentsFor());
    if (!std::getenv("PRAXIM_DATA_DIR")) settings.dataFolder = dataFolder.Path();
    settings.resourceFolders.push_back(Files::InstallFolder() / "test-resources");
    settings.fakeClock = true;

    // The old engine must be gone before the new one is constructed; assignment alone would build
    // the second while the first still lived.
    engine.reset();
    engine = std::make_unique<Engine>(std::move(settings));
    if (network) Network::OverrideReachability(network);
    SystemBrowser::Intercept({this, [this](const std::string& address) { opened.push_back(address); }});
    RegisterApplication(*engine);
    RegisterSamples();
    // The 3D world's views are built for the pictures taken, unless every frame is drawn and timed.
    WorldSystem::Current().SetUpdatedEveryFrame(options.TimesFrames);
    CanvasSystem::Current().SetScreenSize(options.Size);
    CanvasSystem::Current().SetScreenReader(screenReader);
    // A language stored by an earlier run in the same data folder wins over the option, so a
    // restart does not undo a choice.
    if (scene == MainScene && account && language && !Preferences::Current().HasKey(LanguageKey)) {
        Preferences::Current().SetString(LanguageKey, *language);
    }
    firstScene = std::move(scene);
    engine->Start(firstScene == MainScene ? FirstScene() : firstScene);
    engine->StepFakeClock();
}

std::vector<std::string> Stage::ArgumentsFor() {
    std::vector<std::string> arguments = options.LaunchArguments;
    if (!product.empty()) arguments.push_back("product=" + product);
    if (!signsIn || isDeployedElsewhere) return arguments;
    LocalServer& own = Server();
    if (account) arguments.push_back("accessToken=" + own.Token(*account));
    return arguments;
}

LocalServer& Stage::Server() {
    if (isDeployedElsewhere) throw DriveException("with PRAXIM_DEPLOYMENT set, the server is not the driver's");
    if (!server) {
        // For a kept folder, joining an empty part and taking the parent drops any trailing slash:
        // "/tmp/data" and "/tmp/data/" both give "/tmp/data-server", beside the folder and not in
        // it.
        LocalServerOptions settings{.Content = options.Content, .Editable = true};
        // A data folder that is kept is of no use without the keys that it was written with.
        if (std::getenv("PRAXIM_DATA_DIR"))
            settings.Data = (Files::DefaultDataFolder() / "").parent_path() += "-server";
        server.emplace(settings);
        deployment.emplace("PRAXIM_DEPLOYMENT", server->DeploymentFile());
    }
    return *server;
}

void Stage::SetLanguage(std::optional<std::string> name) {
    language = std::move(name);
    if (!engine) return;
    // Only the stored choice goes; App::State is not told, so this takes effect through a later
    // launch.
    if (!language) return Preferences::Current().DeleteKey(LanguageKey);
    Preferences::Current().SetString(LanguageKey, *language);
    App::State::SetLanguage(*language);
}

void Stage::Restart() {
    // Quit leaves firstScene and signsIn as they were, and Launch needs both.
    Quit();
    Launch(firstScene, signsIn);
}

bool Stage::WantsToQuit() const {
    return engine && engine->IsQuitRequested();
}

void Stage::SetNetwork(Reachability value) {
    network = value;
    if (engine) Network::OverrideReachability(network);
}

bool Stage::TakeOpened(const std::string& start) {
    // All matching addresses go at once, so two openings of one page satisfy a single call, and
    // the next call needs a new one.
    return std::erase_if(opened, [&](const std::string& address) { return address.starts_with(start); }) > 0;
}

void Stage::Quit() {
    if (engine) engine->Quit();
    engine.reset();
}

}  // namespace Praxim
