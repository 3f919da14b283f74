#pragma once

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

private:
    static void RegisterOnAScreen(Engine& engine);
};

}  // namespace Praxim
