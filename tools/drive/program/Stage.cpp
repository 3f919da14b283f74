#include "tools/drive/program/Stage.h"

#include <cstdlib>

#include "app/Application.h"
#include "engine/net/SystemBrowser.h"
#include "engine/scene/Engine.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "tools/drive/program/BindingSample.h"

namespace Praxim {

Stage::Stage(DriveOptions options) : options(std::move(options)) {}

Stage::~Stage() = default;

void Stage::Launch(std::string scene) {
    EngineOptions settings = ApplicationOptions(options.LaunchArguments);
    if (!std::getenv("PRAXIM_DATA_DIR")) settings.dataFolder = dataFolder.Path();
    settings.resourceFolders.push_back(Files::InstallFolder() / "test-resources");
    settings.fakeClock = true;

    engine.reset();
    engine = std::make_unique<Engine>(std::move(settings));
    if (network) Network::OverrideReachability(network);
    SystemBrowser::Intercept({this, [this](const std::string& address) { opened.push_back(address); }});
    RegisterApplication(*engine);
    RegisterTypes<BindingSample>();
    CanvasSystem::Current().SetScreenSize(options.Size);
    firstScene = std::move(scene);
    engine->Start(firstScene);
    engine->StepFakeClock();
}

void Stage::Restart() {
    Quit();
    Launch(firstScene);
}

bool Stage::WantsToQuit() const {
    return engine && engine->IsQuitRequested();
}

void Stage::SetNetwork(Reachability value) {
    network = value;
    if (engine) Network::OverrideReachability(network);
}

bool Stage::TakeOpened(const std::string& start) {
    return std::erase_if(opened, [&](const std::string& address) { return address.starts_with(start); }) > 0;
}

void Stage::Quit() {
    if (engine) engine->Quit();
    engine.reset();
}

}  // namespace Praxim
