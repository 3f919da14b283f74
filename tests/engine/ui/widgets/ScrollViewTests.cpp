/*
 * Drives a vertical scroll view, with a horizontal one nested in it, by simulated strokes, taps
 * and wheel turns. The way scrolled is read from the content's anchored position, and the share
 * from VerticalPosition, which is 1 at the top and 0 at the bottom. On a screen of 540 by 960 the
 * page can move 3000 - 960 = 2040 and the strip 2000 - 540 = 1460.
 */
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

/// A page 3,000 high with a sideways strip, 2,000 wide, along its top 200.
class ScrollViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        canvas = Show(R"(
            <Object name="page"><ScrollView/>
              <Object><VerticalLayout/>
                <Object name="strip"><ScrollView horizontal="true" vertical="false"/><LayoutElement height="200"/>
                  <Object><LayoutElement width="2000"/></Object>
                </Object>
                <Object name="body"><Image/><Button/><LayoutElement height="2800"/></Object>
              </Object>
            </Object>)");
        page = Get<ScrollView>("page");
        strip = Get<ScrollView>("strip");
        Get<Button>("body")->OnClick().AddListener({this, [this] { ++clicks; }});
    }

    float Scrolled() const { return page->Content()->AnchoredPosition().y; }

    Ref<SceneObject> canvas;
    Ref<ScrollView> page, strip;
    int clicks = 0;
};

TEST_F(ScrollViewTest, FollowsTheFingerAndStaysWhereItHalts) {
    EXPECT_EQ(page->VerticalPosition(), 1);
    user.Stroke({270, 100}, {270, 400}, 10, 8);
    user.Sleep(1);
    EXPECT_NEAR(Scrolled(), 300, 0.1);
    EXPECT_NEAR(page->VerticalPosition(), 1 - 300.0 / 2040, 1e-4);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, GlidesAfterAFlingUntilATapCatchesItWithoutClicking) {
    user.Stroke({270, 100}, {270, 400}, 10, 0);
    EXPECT_GT(page->Velocity().y, 1000);
    user.Sleep(0.2);
    user.TapAt({270, 100});
    // The stroke itself covers 300, so more than 500 shows that the content glided on. The first
    // tap only stops it; the second, on content at rest, reaches the button.
    const float caught = Scrolled();
    user.Sleep(1);
    EXPECT_GT(caught, 500);
    EXPECT_EQ(Scrolled(), caught);
    EXPECT_EQ(clicks, 0);
    user.TapAt({270, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, StretchesPastItsEndsSpringsBackAndThenCostsNothing) {
    user.Down({270, 700});
    user.Move({270, 300});
    // The finger pulls 400 beyond the top, but the content yields only part of that. With the
    // finger back at 700 it is at 0 again, so the stretch follows from the finger's place and does
    // not add up move by move.
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(-100), testing::Gt(-250)));
    user.Move({270, 650});
    user.Move({270, 700});
    EXPECT_NEAR(Scrolled(), 0, 0.1);
    user.Move({270, 300});
    user.Up({270, 300});
    user.Sleep(1);
    EXPECT_EQ(page->VerticalPosition(), 1);

    page->SetVelocity({0, 9000});
    EXPECT_TRUE(StepUntil([&] { return page->VerticalPosition() < 0; }, 1));
    user.Sleep(2);
    EXPECT_EQ(page->VerticalPosition(), 0);

    const uint64_t revision = canvas->Revision();
    page->OnValueChanged().AddListener([] { ADD_FAILURE() << "raised at rest"; });
    user.Sleep(1);
    EXPECT_EQ(canvas->Revision(), revision);
}

TEST_F(ScrollViewTest, NestedViewsEachTakeTheirOwnAxis) {
    user.Stroke({500, 850}, {100, 900}, 10, 8);
    EXPECT_NEAR(strip->HorizontalPosition(), 400.0 / 1460, 1e-4);
    EXPECT_EQ(Scrolled(), 0);

    // The stroke goes 100 up and 20 sideways, so it belongs to the page. The strip does not scroll
    // vertically, so the wheel turned over it moves the page as well and adds the other 180.
    user.Stroke({300, 800}, {280, 900}, 4, 8);
    user.TurnWheel("@strip", {0, -1});
    user.Sleep(1);
    EXPECT_NEAR(strip->HorizontalPosition(), 400.0 / 1460, 1e-4);
    EXPECT_NEAR(Scrolled(), 280, 0.1);

    user.TurnWheel("@body", {0, 50});
    EXPECT_FALSE(StepUntil([&] { return page->VerticalPosition() > 1; }, 1));
    EXPECT_EQ(page->VerticalPosition(), 1);
}

TEST_F(ScrollViewTest, KeepsUpWithContentThatChangesSize) {
    std::vector<float> positions;
    Step();
    page->OnValueChanged().AddListener({this, [&](Vector2 position) { positions.push_back(position.y); }});

    Get<LayoutElement>("body")->FixHeight(5760);
    // Height and position are both set before the next step: 200 + 5760 - 960 = 5000 is reached
    // only if the position is applied to the new height.
    page->SetVerticalPosition(0);
    Step(2);
    EXPECT_NEAR(Scrolled(), 5000, 0.1);

    // Now 300 of content fits into 960, so nothing is left to scroll and the position reads 1. The
    // listener is called once for each of the two changes.
    Get<LayoutElement>("body")->FixHeight(100);
    Step(2);
    EXPECT_NEAR(Scrolled(), 0, 0.1);
    EXPECT_EQ(page->VisibleShare().y, 1);
    EXPECT_THAT(positions, testing::ElementsAre(0, 1));
}

}  // namespace
}  // namespace Praxim
