#pragma once

#include <string>
#include <string_view>

#include "app/Application.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {

/// Some of the application's templates on a styled scene of their own, with no server and nobody signed in, on a
/// screen of 540 by 960 pixels.
class StyledSceneTest : public ScreenTest {
protected:
    StyledSceneTest() : ScreenTest(&RegisterApplication) {}

    /// Boots on a scene of the objects, under a canvas named "Canvas". Its panels are registered as those of the
    /// application's scene are.
    void BootOn(std::string_view objects) {
        WriteResource("StyledScene.xml", R"(
            <Scene>
              <Object id="canvas" name="Canvas" class="page">
                <Canvas/>
                <CanvasScaler/>
                <Image/>
                <StreamingAssetsCssSource streamingAssetsFileName="Styles/Default.css"/>
                <Dadidede baseSource="@canvas:StreamingAssetsCssSource"/>)" +
                                             std::string(objects) + "</Object></Scene>");
        firstScene = "StyledScene";
        Boot();
        CanvasSystem::Current().SetScreenSize({540, 960});
        Step();
    }

    void SetUp() override {}
};

}  // namespace Praxim
