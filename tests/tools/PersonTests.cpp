/*
 * Checks what a simulated user can tap and which complaint meets each target that is out of reach.
 * One page holds an object for each case, and the taps that must work come before those that must
 * throw.
 */
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

using PersonTest = ScreenTest;

TEST_F(PersonTest, CannotTapWhatAPersonCouldNot) {
    // The dialog comes later and is taller at the same edge, 200 against 100, so it covers
    // "hidden". "away" is moved 900 from the centre of a screen 540 wide.
    Show(R"(<Object name="page"><Image/></Object>
            <Object name="ok" rect="top 100"><Button/><Object><Text text="Go on" takesHits="false"/></Object><Object><HitArea/></Object></Object>
            <Object name="hidden" rect="bottom 100"><Image/><Button/></Object>
            <Object name="dialog" rect="bottom 200"><HitArea/></Object>
            <Object name="away" rect="center 100 100 900 0"><Image/><Button/></Object>
            <Object name="off" rect="center 100 100"><Image/><Button interactable="false"/></Object>
            <Object name="ghost" rect="center 100 100 200 0"><CanvasGroup blocksRaycasts="false"/><Image/><Button/></Object>)");
    user.PatienceSeconds = 0.1;
    user.Tap("Go on");
    user.Tap("Go*");
    user.Tap("@Canvas/ok");

    // "Go" fails where "Go*" worked, because a text without a wildcard must match whole. The pixel
    // at 600 lies past the right edge.
    const std::pair<Target, const char*> cases[]{
        {"Go", "is not there"},
        {"@dialog/ok", "is not there"},
        {"@hidden", "is covered by Canvas/dialog"},
        {"@away", "is out of view"},
        {Target::Pixel(600, 10), "is out of view"},
        {"@off", "cannot be tapped"},
        {"@ghost", "cannot be tapped"},
    };
    for (const auto& [target, complaint] : cases) {
        EXPECT_THAT([&] { user.Tap(target); }, testing::ThrowsMessage<DriveException>(testing::HasSubstr(complaint)));
    }
    // The disabled button stays on the page, so waiting for it to go must fail; typing fails
    // because the page has no text field.
    EXPECT_THROW(user.WaitUntilAbsent("@off"), DriveException);
    EXPECT_THROW(user.Type("lost"), DriveException);
}

}  // namespace
}  // namespace Praxim
