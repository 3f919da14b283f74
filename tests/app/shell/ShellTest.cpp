#include "tests/app/shell/ShellTest.h"

#include "app/startup/LoginController.h"
#include "app/startup/SplashScreen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasSystem.h"

namespace Praxim {

void ShellTest::RegisterOnAScreen(Engine& engine) {
    RegisterApplication(engine);
    CanvasSystem::Current().SetScreenSize({540, 960});
    // Nobody signs in here, so the sign-in leaves the scene before it starts.
    engine.OnSceneLoaded(Detached([](Scene&) {
        for (const Ref<LoginController>& controller : Scenes::FindComponents<LoginController>(Inactive::Include)) {
            controller->DestroyImmediate();
        }
        for (const Ref<SplashScreen>& splash : Scenes::FindComponents<SplashScreen>(Inactive::Include)) {
            splash->Object().DestroyImmediate();
        }
    }));
}

}  // namespace Praxim
