#pragma once

#include "app/Application.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {

/// The application's main scene with nobody signed in and no server, on a screen of 540 by 960 pixels.
class ShellTest : public ScreenTest {
protected:
    ShellTest() : ScreenTest(&RegisterOnAScreen) { firstScene = MainScene; }

private:
    static void RegisterOnAScreen(Engine& engine);
};

/// The application's classes on an empty scene, for widgets that markup builds under a canvas of pixels.
class ShellWidgetTest : public ScreenTest {
protected:
    ShellWidgetTest() : ScreenTest(&RegisterApplication) {}
};

}  // namespace Praxim
