/*
 * Checks the splash screen by itself: connecting, timing out, showing an error, and being hidden
 * or shown by the sign-in. SetUp builds it from its template under a canvas of its own, errors
 * reach it as notifications on the event bus, and the sign-in's part is played by direct calls to
 * SignInShell.
 */
#include "app/startup/SignInShell.h"
#include "app/startup/SplashScreen.h"
#include "engine/markup/Markup.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/events/bus/Notification.h"
#include "tests/app/startup/StartupTest.h"
#include "tools/drive/Person.h"

namespace Praxim {
namespace {

class SplashScreenTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // The size is set before the markup is created, so the screen is laid out upright from its
        // first step.
        CanvasSystem::Current().SetScreenSize({540, 960});
        AwaitMoment();
        Markup::Create(R"(<Object><Canvas/><CanvasScaler/><Object template="startup/SplashScreen"/></Object>)");
        Step();
    }

    // Finds the screen while it is inactive too, as a test asks for it after it has been hidden.
    SplashScreen& Splash() { return Require(Scenes::FindComponent<SplashScreen>(Inactive::Include)); }

    Person user;
};

TEST_F(SplashScreenTest, WithoutAConnectionItGivesUpAfterFifteenSeconds) {
    user.WaitFor(Target::Text("Connecting*"));
    EXPECT_FALSE(Person::Sees("Close"));
    StepSeconds(15);
    user.WaitFor(Target::Text("Could not connect to the server"));
    user.WaitFor("Close");
}

TEST_F(SplashScreenTest, AnErrorStaysWhateverComesAfterIt) {
    EventBus::Publish<ErrorNotification>("Something broke");
    // One second past the fifteen after which the connection is given up, so the timeout's message
    // has had its chance to replace the error.
    StepSeconds(16);
    user.WaitFor(Target::Text("Something broke"));
    user.WaitFor("Close");
    EXPECT_TRUE(Splash().IsVisible());
}

// The sign-in takes an error over with a way on of its own: the quit button is gone at once, and is not seen fading
// out over "Continue".
TEST_F(SplashScreenTest, AnErrorThatTheSignInTakesOverGoesAtOnce) {
    EventBus::Publish<ErrorNotification>("Something broke");
    user.WaitFor("Close");
    SignInShell::Current().ShowSplashScreen(false);
    // A single step, not a wait: a button that was still fading out would be seen here.
    Step();
    EXPECT_FALSE(Person::Sees("Close"));
    EXPECT_FALSE(Person::Sees(Target::Text("Something broke")));
    EXPECT_FALSE(Splash().IsVisible());

    // Shown again for the next attempt, it connects again, until that one fails in turn.
    SignInShell::Current().ShowSplashScreen(true);
    user.WaitFor(Target::Text("Connecting*"));
    EXPECT_FALSE(Person::Sees("Close"));
    EventBus::Publish<ErrorNotification>("Broke again");
    user.WaitFor(Target::Text("Broke again"));
    user.WaitFor("Close");
}

TEST_F(SplashScreenTest, TheSignInHidesAndShowsItOnce) {
    Splash().SetTraceLevel(DebugLevel::Info);
    SignInShell::Current().ShowSplashScreen(false);
    SignInShell::Current().ShowSplashScreen(false);
    StepSeconds(1);
    EXPECT_FALSE(Person::Sees(Target::Text("Connecting*")));
    // Two calls and one line in the log: hiding a screen that is already hidden does nothing more.
    EXPECT_EQ(log.Take("Hiding SplashScreen"), 1);
    SignInShell::Current().ShowSplashScreen(true);
    SignInShell::Current().ShowSplashScreen(true);
    user.WaitFor(Target::Text("Connecting*"));
    EXPECT_EQ(log.Take("Showing SplashScreen"), 1);
}

}  // namespace
}  // namespace Praxim
