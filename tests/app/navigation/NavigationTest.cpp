#include "tests/app/navigation/NavigationTest.h"

#include "engine/ui/graphics/CanvasSystem.h"

namespace Praxim {

namespace {

void RegisterOnAScreen(Engine& engine) {
    RegisterApplication(engine);
    CanvasSystem::Current().SetScreenSize({540, 960});
}

}  // namespace

NavigationTest::NavigationTest() : ServerTest({}, &RegisterOnAScreen) {
    firstScene = MainScene;
    arguments = {"accessToken=" + server.Token()};
}

void NavigationTest::SetUp() {
    ServerTest::SetUp();
    SignIn();
    AwaitMoment(AccessMoment::OnLoggedIn);
    ASSERT_TRUE(ScenarioData::Data());
    Await(ScenarioData::GetPlayerData());
}

}  // namespace Praxim
