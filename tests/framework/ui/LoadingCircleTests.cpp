/*
 * Follows the arc of a loading circle through its cycle of growing and shrinking, and checks that
 * a restart begins from the short arc again.
 */
#include "framework/styling/graphics/CircleGraphic.h"
#include "framework/ui/components/LoadingCircle.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class LoadingCircleTest : public FrameworkTest {
protected:
    void SetUp() override {
        Boot();
        const Ref<SceneObject> canvas = Markup::Create(R"(
            <Object><Canvas/>
              <Object name="Busy" rect="center 100 100"><CircleGraphic border="true" thickness="12"/><LoadingCircle circle="@"/></Object>
            </Object>)");
        busy = canvas->Find("Busy")->GetComponent<LoadingCircle>();
        arc = busy->GetComponent<CircleGraphic>();
    }

    Ref<LoadingCircle> busy;
    Ref<CircleGraphic> arc;
};

TEST_F(LoadingCircleTest, SpinsWhileItIsOnAndStartsShortEachTime) {
    EXPECT_FALSE(busy->Object().ActiveSelf());
    busy->StartSpinning();
    // Starting twice must not disturb the cycle that is read below.
    busy->StartSpinning();
    EXPECT_TRUE(busy->Object().ActiveSelf());
    std::vector<int> fills;
    // The readings fall at 0.3, 0.55, 0.8, 1.1 and 1.6 seconds: short, growing, long, held long,
    // and nearly short again.
    for (const float seconds : {0.3f, 0.25f, 0.25f, 0.3f, 0.5f}) {
        StepSeconds(seconds);
        fills.push_back(static_cast<int>(std::round(arc->FillPercent())));
    }
    EXPECT_THAT(fills, testing::ElementsAre(2, 40, 70, 70, 10));
    StepSeconds(0.55);
    EXPECT_NEAR(arc->FillPercent(), 40, 3);

    busy->ToggleSpinning(false);
    EXPECT_FALSE(busy->Object().ActiveSelf());
    busy->StopSpinning();
    busy->ToggleSpinning(true);
    // The short arc is back at once, before any frame, and is then held for 0.3 seconds as on the
    // first start.
    EXPECT_EQ(arc->FillPercent(), 2);
    StepSeconds(0.3);
    EXPECT_NEAR(arc->FillPercent(), 2, 0.01);
}

}  // namespace
}  // namespace Praxim
