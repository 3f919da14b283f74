/*
 * Turns launch arguments into engine options, names the first scene and registers the modules of
 * the application. A product argument affects the resource folders, where an earlier folder is
 * laid over a later one. The first scene is read from the application configuration.
 */
#include "app/Application.h"

#include "app/developer/DeveloperModule.h"
#include "app/duel/DuelModule.h"
#include "app/navigation/NavigationModule.h"
#include "app/questions/QuestionsModule.h"
#include "app/shell/ShellModule.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/game/GameModule.h"
#include "app/shell/learning/LearningModule.h"
#include "app/shell/media/MediaModule.h"
#include "app/startup/StartupModule.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Files.h"
#include "framework/Framework.h"
#include "framework/services/config/App.h"
#include "framework/services/content/ContentPaths.h"

namespace Praxim {

EngineOptions ApplicationOptions(std::vector<std::string> arguments) {
    const std::filesystem::path resources = Files::InstallFolder() / "resources";
    std::vector<std::filesystem::path> folders{resources};
    constexpr std::string_view productArgument = "product=";
    for (const std::string& argument : arguments) {
        if (!argument.starts_with(productArgument)) continue;
        const std::string product = argument.substr(productArgument.size());
        // The name becomes part of a path, so one that fails the check ends the launch with an
        // exception before a folder is built from it.
        if (!ContentPaths::IsSafeName(product)) throw ArgumentException("No such product: " + product);
        // Each product goes to the front: "product=a" followed by "product=b" gives b, a,
        // resources, so the last one named has the highest precedence.
        folders.insert(folders.begin(), resources / "products" / product);
    }
    return {
        .dataFolder = Files::DefaultDataFolder(),
        .resourceFolders = std::move(folders),
        .arguments = std::move(arguments),
        .scenes = {SignInScene, MainScene},
    };
}

std::string FirstScene() {
    return App::AppConfig::Get().UsesSignInScene ? SignInScene : MainScene;
}

void RegisterApplication(Engine& engine) {
    RegisterFramework(engine);
    RegisterProjectConfiguration(engine);
    RegisterShell(engine);
    RegisterGame(engine);
    RegisterMediaAndSettings(engine);
    RegisterQuestions(engine);
    RegisterLearning(engine);
    RegisterNavigation(engine);
    RegisterDuel(engine);
    RegisterStartup(engine);
    RegisterDeveloper(engine);
}

}  // namespace Praxim
