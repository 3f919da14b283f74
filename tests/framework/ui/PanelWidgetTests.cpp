/*
 * Drives small widgets on a booted screen and reads back what they settle on. The progress bar is
 * stepped through time, the grip and quit button get pointer input at pixel positions, and the
 * size helpers are read after the resolution is set. Positions in the grip test follow from a
 * screen 540 wide, so each drag depends on where the last one left the panel.
 */
#include <fmt/format.h>

#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/graphics/Image.h"
#include "framework/Framework.h"
#include "framework/ui/components/PanelWidgets.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

class PanelWidgetTest : public ScreenTest {
protected:
    PanelWidgetTest() : ScreenTest(&RegisterFramework) {}
    void SetUp() override { Boot(); }
};

TEST_F(PanelWidgetTest, AProgressIndicatorSpringsToItsShareAndKeepsItsLimits) {
    constexpr std::string_view Bar =
        R"(<Object name="{}" rect="top 40"><ProgressIndicator/><Object><Image mode="Filled" fillAmount="0"/></Object></Object>)";
    Show(fmt::format(Bar, "Bar") + fmt::format(Bar, "Fresh"));
    const Ref<ProgressIndicator> bar = Get<ProgressIndicator>("Bar"), fresh = Get<ProgressIndicator>("Fresh");
    bar->SetValue(250);
    StepSeconds(0.1);
    EXPECT_GT(bar->Progress(), 0);
    // A new value restarts the animation, from where the running one began: as if it had gone there at once.
    bar->SetValue(500);
    fresh->SetValue(500);
    Step();
    EXPECT_FLOAT_EQ(bar->Progress(), fresh->Progress());
    StepSeconds(0.6);
    // 500 lies halfway between the limits in force, 0 and 1000, and the image's fill follows the
    // same share.
    EXPECT_FLOAT_EQ(bar->Progress(), 0.5f);
    EXPECT_FLOAT_EQ(bar->GetImage()->FillAmount(), 0.5f);

    // Neither limit may cross the other: 2000 is brought down to Max, 1000. Min has to return to 0
    // before the next check, or -5 would be held at 1000 instead of 0.
    bar->SetMin(2000);
    EXPECT_EQ(bar->Min(), 1000);
    bar->SetMin(0);
    bar->SetMax(-5);
    EXPECT_EQ(bar->Max(), 0);
    bar->SetMax(100);
    bar->SetValue(250);
    EXPECT_EQ(bar->Value(), 100);
    bar->SetProgress(1.7f);
    EXPECT_EQ(bar->Progress(), 1);
}

TEST_F(PanelWidgetTest, AGripWidensItsPanelUpToMostOfTheScreenAndAQuitButtonQuits) {
    Show(R"(<Object name="Panel" rect="right 200"><Image/>
              <Object name="Grip" rect="left 7"><Image/><PanelResizer/></Object>
              <Object name="Quit" rect="center 100 100"><Image/><ApplicationQuitButton/></Object>
            </Object>)");
    Step();
    RectTransform& panel = *Get<RectTransform>("Panel");
    const auto drag = [&](float fromX, float toX) {
        user.Down({fromX, 480});
        for (int step = 1; step <= 10; ++step) user.Move({fromX + (toX - fromX) * step / 10, 480});
        user.Up({toX, 480});
    };
    // The panel's left edge is at 540 - 200 = 340 and the grip covers 340 to 347, so 343 takes
    // hold of it. Moving 50 to the left makes the panel 250 wide.
    drag(343, 293);
    EXPECT_NEAR(panel.Size().x, 250, 1);
    // The grip now starts at 290. Dragging to 0 would ask for 543, but the width stops at 432,
    // four fifths of the screen.
    drag(293, 0);
    EXPECT_NEAR(panel.Size().x, 540 * 0.8f, 1);
    StepSeconds(1.5);
    EXPECT_NEAR(Get<RectTransform>("Grip")->Size().x, 7, 0.01);

    EXPECT_FALSE(Engine::Current().IsQuitRequested());
    // At 432 wide the panel spans 108 to 540, which puts its centre, and the button, at 324.
    user.TapAt({324, 480});
    EXPECT_TRUE(Engine::Current().IsQuitRequested());
}

TEST_F(PanelWidgetTest, TheImmediateModeSizesGrowOnlyBeyond2000Pixels) {
    Screen::Current().SetResolution(2000, 1200, false);
    EXPECT_FALSE(GUIHelper::IsHighRes());
    EXPECT_EQ(GUIHelper::GetNormalFontSize(), 18);
    EXPECT_EQ(GUIHelper::GetSmallPadding(), (Insets{10, 10, 10, 10}));
    Screen::Current().SetResolution(2001, 1200, false);
    EXPECT_TRUE(GUIHelper::IsHighRes());
    EXPECT_EQ(GUIHelper::GenericGUIMultiplier(), 1.5f);
    EXPECT_EQ(GUIHelper::GetLargeFontSize(), 50);
    // Left 40, right 40, top 35, bottom 35.
    EXPECT_EQ(GUIHelper::GetNormalPadding(), (Insets{35, 40, 35, 40}));
}

}  // namespace
}  // namespace Praxim
