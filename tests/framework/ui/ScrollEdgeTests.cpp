#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/Framework.h"
#include "framework/ui/components/ScrollRectEdgeEvents.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

class ScrollEdgeTest : public ScreenTest {
protected:
    ScrollEdgeTest() : ScreenTest(&RegisterFramework) {}

    void SetUp() override {
        Boot();
        std::string rows;
        for (int i = 0; i < 20; ++i) rows += R"(<Object><Image/><LayoutElement height="100"/></Object>)";
        Show(R"(<Object id="List" rect="top 500"><ScrollView/><ScrollRectEventHelper useScrollbarDetection="true"/>
                  <Object name="Rows"><VerticalLayout/>)" +
             rows + R"(</Object>
                  <Object name="Shade" rect="top 50"><CanvasGroup/>
                    <ScrollRectEdgeElementFader scrollRect="@List" scrollOffset="0 0.2"/></Object>
                </Object>)");
        view = Get<ScrollView>("List");
        helper = Get<ScrollRectEventHelper>("List");
        helper->TopEdge().OnScrolledToEdgeChanged().AddListener({this, [this](bool at) { heard += at ? "T" : "t"; }});
        helper->TopEdge().OnScrolledFromEdge().AddListener({this, [this] { heard += "<"; }});
        helper->BottomEdge().OnScrolledToEdge().AddListener({this, [this] { heard += "B"; }});
        Step();
        heard.clear();
    }

    float Shade() { return Get<CanvasGroup>("Shade")->Alpha(); }

    Ref<ScrollView> view;
    Ref<ScrollRectEventHelper> helper;
    std::string heard;
};

TEST_F(ScrollEdgeTest, EdgesAreReachedWithinTheToleranceAndLeftOnce) {
    EXPECT_TRUE(helper->TopEdge().IsAtEdge());
    EXPECT_EQ(Shade(), 1);
    const std::pair<float, const char*> steps[]{{0.96f, ""}, {0.5f, "t<"}, {0.4f, ""}, {0.04f, "B"}};
    for (const auto& [position, events] : steps) {
        heard.clear();
        view->SetVerticalPosition(position);
        Step();
        EXPECT_EQ(heard, events) << position;
        EXPECT_EQ(helper->NormalizedVerticalPosition(), position);
    }
    for (const auto& [position, alpha] : {std::pair(0.8f, 0.0f), std::pair(0.9f, 0.5f), std::pair(1.0f, 1.0f)}) {
        view->SetVerticalPosition(position);
        Step();
        EXPECT_NEAR(Shade(), alpha, 0.001f) << position;
    }

    // Without vertical scrolling both ends count as reached, and say so even if they were.
    heard.clear();
    view->SetVertical(false);
    Step();
    EXPECT_EQ(heard, "TB");
}

// A scroll view tells its position as it lays out, after the frame's update, as when a page has just been shown: while
// the content nearly fits, the shade rests as at an edge whatever position it is told.
TEST_F(ScrollEdgeTest, ContentThatNearlyFitsRestsAsAtAnEdgeWhateverPositionTheViewTells) {
    SceneObject& rows = *Scenes::Find("Rows");
    for (int row = 4; row < rows.ChildCount(); ++row) rows.Child(row).SetActive(false);
    Step(2);
    EXPECT_EQ(Shade(), 1);
    Get<ScrollRectEdgeElementFader>("Shade")->OnScrolled({0, 0.5f});
    EXPECT_EQ(Shade(), 1);
}

}  // namespace
}  // namespace Praxim
