#include "app/Application.h"

#include "app/navigation/NavigationModule.h"
#include "engine/platform/Files.h"
#include "framework/Framework.h"

namespace Praxim {

EngineOptions ApplicationOptions(std::vector<std::string> arguments) {
    return {
        .dataFolder = Files::DefaultDataFolder(),
        .resourceFolders = {Files::InstallFolder() / "resources"},
        .arguments = std::move(arguments),
        .scenes = {MainScene},
    };
}

void RegisterApplication(Engine& engine) {
    RegisterFramework(engine);
    RegisterNavigation(engine);
}

}  // namespace Praxim
