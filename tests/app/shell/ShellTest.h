#pragma once

#include <string>
#include <string_view>

#include "app/Application.h"
#include "tests/support/AppTest.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {

/// The whole application against the local server, from when the signed-in learner sees the home page.
class ShellTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        user.WaitFor("@PlayButton");
    }
};

/// The application's classes on a scene of the test's, for the shell's parts without the sign-in.
class ShellWidgetTest : public ScreenTest {
protected:
    ShellWidgetTest() : ScreenTest(&RegisterOnAScreen) {}

    /// Starts on a scene of the real top and bottom bars round the router's pages: a start page that says "Home page",
    /// then `pages`, with `overlays` over them.
    void StartBetweenBars(std::string_view sceneName, std::string_view pages, std::string_view overlays) {
        WriteResource(std::string(sceneName) + ".xml", std::string(R"(
<Scene>
  <Object id="canvas" name="Canvas">
    <Canvas/>
    <CanvasScaler/>
    <QuizGUI bottomBar="@BottomBar" topBar="@TopBar"/>
    <Object>
      <VerticalLayout/>
      <Object id="TopBar" template="chrome/TopBar"/>
      <Object name="Pages">
        <LayoutElement flexibleHeight="1"/>
        <Object name="StartPage"><PageTemplate startActive="true"/><Text text="Home page"/></Object>)") +
                                                           std::string(pages) + R"(
      </Object>
      <Object id="BottomBar" template="chrome/BottomBar"/>
    </Object>)" + std::string(overlays) + R"(
  </Object>
</Scene>)");
        firstScene = std::string(sceneName);
        ScreenTest::SetUp();
        Step();
    }

private:
    static void RegisterOnAScreen(Engine& engine);
};

}  // namespace Praxim
