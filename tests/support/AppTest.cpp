#include "tests/support/AppTest.h"

#include "app/Application.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/SplashScreen.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/backend/user/User.h"

namespace Praxim {
namespace {

void RegisterOnAScreen(Engine& engine) {
    RegisterApplication(engine);
    CanvasSystem::Current().SetScreenSize({540, 960});
}

}  // namespace

AppTest::AppTest(const LocalServerOptions& options) : ServerTest(options, &RegisterOnAScreen) {
    firstScene = MainScene;
}

void AppTest::Launch(const std::string& account) {
    std::erase_if(arguments, [](const std::string& argument) { return argument.starts_with("accessToken="); });
    arguments.push_back("accessToken=" + server.Token(account));
    Boot();
    Preferences& preferences = Preferences::Current();
    if (!preferences.HasKey("Language")) preferences.SetString("Language", "english");
    AwaitSignIn();
}

void AppTest::AwaitSignIn() {
    if (!StepUntil(&User::IsLoggedIn)) throw DriveException("Nobody signed in:\n" + Sight::Dump());
    if (!StepUntil(&SignInEnded)) throw DriveException("The sign-in did not end:\n" + Sight::Dump());
}

bool AppTest::SignInEnded() {
    const auto splash = Scenes::FindComponent<SplashScreen>(Inactive::Include);
    return QuizGUI::Exists() && QuizGUI::Instance().CurrentPage() && !(splash && splash->IsVisible()) &&
           !(LoadingWindow::Exists() && LoadingWindow::Instance().Panel().IsShownOrInShowTransision());
}

void AppTest::AnswerTheFirstScenario() {
    user.WaitFor("Boxes block the fire exit. What do you do first?");
    AnswerAndGoOn({"Clear the exit now"});
    user.WaitFor("Visitors must also wear a high-visibility vest on the warehouse floor.");
    AnswerAndGoOn({"True"});
    user.WaitFor("You find oil on the floor. Which two things do you do?");
    AnswerAndGoOn({"Mark off the area", "See that it is cleaned up"});
    user.WaitFor("If nobody was hurt, there is no need to report a near miss.");
    AnswerAndGoOn({"False"});
}

void AppTest::AnswerAndGoOn(std::initializer_list<const char*> answers) {
    for (const char* answer : answers) user.Tap(answer);
    user.Tap("Next");
    StepSeconds(1);
}

}  // namespace Praxim
