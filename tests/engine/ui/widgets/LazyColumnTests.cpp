/*
 * Puts a column of a thousand lazily made rows into a scroll view and checks which rows exist,
 * which are awake and where they stand. Fill hands the column a function that makes one row, and
 * made counts the calls. The expected positions are summed up from the row heights, independently
 * of the layout, and compared with the row's rectangle on the screen. A test steps until
 * IsComplete before it relies on the whole column.
 */
#include <string>

#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/widgets/LazyColumn.h"
#include "engine/ui/widgets/ScrollView.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

constexpr size_t Rows = 1000;
constexpr float Spacing = 8;

/// A thousand rows of 100 to 190 under a header of 300, in a page of 960; the column first takes them for 50 high.
class LazyColumnTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Show(R"(
            <Object name="page"><ScrollView/>
              <Object><VerticalLayout padding="20" spacing="10"/>
                <Object><LayoutElement height="300"/></Object>
                <Object name="rows"><VerticalLayout spacing="8"/><LazyColumn rowHeight="50"/></Object>
              </Object>
            </Object>)");
        page = Get<ScrollView>("page");
        column = Get<LazyColumn>("rows");
        Fill(0);
    }

    /// Gives the column its rows again, each `growth` higher than before.
    void Fill(float growth) {
        // The row is parented to the column and given its height before it is returned. The
        // counter is not reset, so a second Fill counts on from the first.
        column->SetRows(Rows, {this, [this, growth](size_t index) {
                                   const auto row =
                                       SceneObject::Create("row" + std::to_string(index), column->Object());
                                   row->AddComponent<LayoutElement>()->FixHeight(HeightOf(index) + growth);
                                   ++made;
                                   return row;
                               }});
    }

    // Heights repeat every seven rows: row 6 is 190 high, row 7 is 100 again and row 8 is 115.
    static float HeightOf(size_t index) { return 100 + static_cast<float>(index % 7) * 15; }

    /// How far down the page the row's top stands once all are there.
    static float ExpectedTop(size_t index) {
        // Padding, header and the outer layout's spacing make 330; row 2 then starts at 330 + 108
        // + 123 = 561.
        float top = 20 + 300 + 10;
        for (size_t before = 0; before < index; ++before) top += HeightOf(before) + Spacing;
        return top;
    }

    /// The top of the row on the screen, from the top.
    float ScreenTop(size_t index) {
        // World y grows upwards, so the distance from the top is the screen's height less the
        // rectangle's upper edge. The row must have been made already.
        return CanvasSystem::Current().ScreenSize().y - column->Row(index)->GetRectTransform().WorldRect().Max().y;
    }

    size_t Awake() const {
        size_t awake = 0;
        // A row that has not been made yet is null and counts as not awake.
        for (size_t index = 0; index < Rows; ++index) awake += column->Row(index) && column->Row(index)->ActiveSelf();
        return awake;
    }

    /// The first awake row whose bottom is below the top of the screen.
    size_t FirstInView() {
        for (size_t index = 0; index < Rows; ++index) {
            const Ref<SceneObject> row = column->Row(index);
            if (row && row->ActiveSelf() && ScreenTop(index) + row->GetRectTransform().Size().y > 0) return index;
        }
        return Rows;
    }

    float ContentHeight() const { return page->Content()->Size().y; }

    Ref<ScrollView> page;
    Ref<LazyColumn> column;
    size_t made = 0;
};

TEST_F(LazyColumnTest, MakesWhatIsInViewAtOnceAndTheRestOverTheFollowingFrames) {
    Step();
    // Below the header 630 is left. Five rows at their real heights fill it, or eleven at the
    // assumed 50 with 8 of spacing, so 20 leaves some room.
    EXPECT_LT(made, 20u);
    const size_t shown = FirstInView();
    ASSERT_EQ(shown, 0u);
    size_t lastShown = 0;
    while (column->Row(lastShown + 1)) ++lastShown;
    EXPECT_GT(ScreenTop(lastShown) + HeightOf(lastShown), 960) << "The screen is full";
    EXPECT_EQ(ScreenTop(0), ExpectedTop(0));

    ASSERT_TRUE(StepUntil([&] { return column->IsComplete(); }, 5));
    EXPECT_EQ(made, Rows);
    EXPECT_EQ(ScreenTop(0), ExpectedTop(0)) << "What was in view stayed";
    // ExpectedTop(Rows) counts a spacing after the last row too; it is taken off and the bottom
    // padding of 20 added.
    EXPECT_EQ(ContentHeight(), ExpectedTop(Rows) - Spacing + 20);
    EXPECT_EQ(ScreenTop(Rows - 1), ExpectedTop(Rows - 1));

    page->SetVerticalPosition(0);
    Step();
    EXPECT_NEAR(ScreenTop(Rows - 1) + HeightOf(Rows - 1), 960 - 20, 0.1) << "The last row ends the page";
}

TEST_F(LazyColumnTest, RowsOutOfViewSleepWhileItIsOffAndWakeWhereTheyWere) {
    ASSERT_TRUE(StepUntil([&] { return column->IsComplete(); }, 5));
    page->SetVerticalPosition(0.5f);
    Step();
    const size_t shown = FirstInView();
    const float top = ScreenTop(shown);
    const float height = ContentHeight();

    page->Object().SetActive(false);
    Step();
    page->Object().SetActive(true);
    // Counted before the next step, so SetActive itself must not have woken all the rows.
    EXPECT_LT(Awake(), 20u);
    Step();
    EXPECT_EQ(FirstInView(), shown);
    EXPECT_EQ(ScreenTop(shown), top);
    EXPECT_EQ(ContentHeight(), height) << "Sleeping rows keep their room";

    ASSERT_TRUE(StepUntil([&] { return column->IsComplete(); }, 5));
    EXPECT_EQ(made, Rows) << "Woken, not made again";
    EXPECT_EQ(ScreenTop(shown), top);
    EXPECT_FLOAT_EQ(page->VerticalPosition(), 0.5f);
}

TEST_F(LazyColumnTest, WhatIsInViewStaysWhileTheRowsAboveItAreMadeAtTheirRealHeight) {
    ASSERT_TRUE(StepUntil([&] { return column->IsComplete(); }, 5));
    page->SetVerticalPosition(0.5f);
    Step();
    // Made again, every row is higher than the column has seen.
    Fill(40);
    Step();
    const size_t shown = FirstInView();
    // Rows is the answer when no awake row is in view, and is no index that ScreenTop could use.
    ASSERT_LT(shown, Rows);
    const float top = ScreenTop(shown);
    ASSERT_TRUE(StepUntil([&] { return column->IsComplete(); }, 5));
    EXPECT_EQ(FirstInView(), shown);
    EXPECT_NEAR(ScreenTop(shown), top, 0.1);
    EXPECT_EQ(ContentHeight(), ExpectedTop(Rows) + 40 * Rows - Spacing + 20);
}

TEST_F(LazyColumnTest, OutsideAScrollViewMakesEveryRowAtOnce) {
    Show(R"(<Object name="loose"><VerticalLayout/><LazyColumn/></Object>)");
    const Ref<LazyColumn> plain = Get<LazyColumn>("loose");
    plain->SetRows(50, {this, [plain](size_t) { return SceneObject::Create("row", plain->Object()); }});
    // With no view to tell which rows are needed, one step must be enough for all 50.
    Step();
    EXPECT_TRUE(plain->IsComplete());
}

}  // namespace
}  // namespace Praxim
