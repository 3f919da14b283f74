#include "app/Application.h"

#include "app/duel/DuelModule.h"
#include "app/navigation/NavigationModule.h"
#include "app/questions/QuestionsModule.h"
#include "app/shell/ShellModule.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/game/GameModule.h"
#include "app/shell/learning/LearningModule.h"
#include "app/shell/media/MediaModule.h"
#include "app/startup/StartupModule.h"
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
    RegisterProjectConfiguration(engine);
    RegisterShell(engine);
    RegisterGame(engine);
    RegisterMediaAndSettings(engine);
    RegisterQuestions(engine);
    RegisterLearning(engine);
    RegisterNavigation(engine);
    RegisterDuel(engine);
    RegisterStartup(engine);
}

}  // namespace Praxim
