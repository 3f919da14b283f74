/*
 * Tests the loading window through its singleton, both by its getters and by what the learner
 * sees. Showing it with a number of steps gives a percentage, showing it with zero gives a plain
 * wait, and a notice turns it into something to tap that runs an action. The same window serves
 * every case in turn, so the tests look at what one use leaves for the next.
 */
#include <functional>
#include <string>

#include "app/shell/chrome/LoadingWindow.h"
#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

class LoadingWindowTest : public ShellTest {
protected:
    LoadingWindow& Window() { return LoadingWindow::Instance(); }
};

TEST_F(LoadingWindowTest, CountsItsStepsInWholePercents) {
    Window().Show("Downloading", 3);
    user.WaitFor("0%");
    EXPECT_TRUE(user.Sees("Downloading"));
    std::vector<std::string> shown;
    // One step more than announced: thirds round to the nearest percent, and the fourth gives 133%
    // because the count is not capped.
    for (int step = 0; step < 4; ++step) {
        Window().IncrementLoadingPercentage().Done();
        shown.push_back(Window().LoadingPercentage());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"33%", "67%", "100%", "133%"}));
}

TEST_F(LoadingWindowTest, AWaitWithoutStepsHidesThePercentageOfTheLastOne) {
    Window().Show("Downloading", 7);
    for (int step = 0; step < 7; ++step) Window().IncrementLoadingPercentage().Done();
    Window().Hide();
    EXPECT_EQ(Window().LoadingPercentage(), "100%") << "hiding leaves the count";
    EXPECT_EQ(Window().LoadingMessage(), "");

    // The old text remains in place; with zero steps it is only hidden, hence the check of the
    // screen as well.
    Window().Show(std::nullopt, 0);
    EXPECT_EQ(Window().LoadingPercentage(), "100%");
    EXPECT_FALSE(Window().IsPercentage());
    StepSeconds(1);
    EXPECT_FALSE(user.Sees("100%"));
}

TEST_F(LoadingWindowTest, ANoticeRunsItsActionWhenTappedAndThenCloses) {
    Window().Show("Signing in", 0);
    StepSeconds(1);
    // Starts as true so that an action that never runs fails the test too.
    bool hiddenWhenRun = true;
    Window().SetClickToHide(
        "That did not work.", "Continue",
        {this, [this, &hiddenWhenRun] { hiddenWhenRun = !Window().Panel().IsShownOrInShowTransision(); }});
    user.WaitFor("Continue");
    user.Tap("That did not work.");
    EXPECT_FALSE(hiddenWhenRun) << "the action runs before the window starts to go";
    user.WaitUntilAbsent("That did not work.");
}

TEST_F(LoadingWindowTest, ANoticeThatItsOwnActionRaisesAgainStaysOpen) {
    Window().Show("Signing in", 0);
    StepSeconds(1);
    int tries = 0;
    // Declared before it is assigned, because the action calls it again by reference. It must
    // outlive the notice's taps.
    std::function<void()> fail;
    fail = [this, &tries, &fail] {
        Window().SetClickToHide("Failed " + std::to_string(++tries) + " times.", "Continue",
                                {this, [&fail] { fail(); }});
    };
    // Raises the first notice; each tap then raises the next from within its own action, so the
    // count goes from 1 to 2 to 3.
    fail();
    user.Tap("Failed 1 times.");
    StepSeconds(1);
    EXPECT_TRUE(user.Sees("Failed 2 times.")) << "trying again at once and failing again still says so";
    user.Tap("Continue");
    user.WaitFor("Failed 3 times.");
}

TEST_F(LoadingWindowTest, ShowingAgainEndsTheNotice) {
    Window().Show("Signing in", 0);
    StepSeconds(1);
    int taps = 0;
    Window().SetClickToHide("Failed", "Continue", {this, [&taps] { ++taps; }});
    Window().Show("Trying again", 0);
    StepSeconds(1);
    EXPECT_FALSE(user.Sees("Continue"));
    // A tap on the window away from any button would still have run the notice's action, had it
    // been left in place.
    user.TapAt({270, 100});
    StepSeconds(1);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(user.Sees("Trying again"));
}

}  // namespace
}  // namespace Praxim
