/*
 * Builds small object trees from markup, lets a frame run and compares the resulting rectangles
 * with expected places or heights. The fixture makes a root of 300 by 200, so the expected numbers
 * are worked out from those two. Later tests change a tree that is already laid out, then run a
 * frame or a direct rebuild to see that the change arrives.
 */
#include <cmath>

#include <fmt/format.h>

#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LinearLayout.h"
#include "engine/ui/text/Text.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

// Counts how often layout asks for its wishes: the comma operator raises the counter before each
// answer. The height of 10 gives the row a predictable place.
class CountingElement final : public Component, public ILayoutElement {
public:
    LayoutWish WishedWidth() override { return ++asked, LayoutWish{}; }
    LayoutWish WishedHeight(float) override { return ++asked, LayoutWish{10, 10}; }

    int asked = 0;
};

class LayoutTest : public EngineTest {
protected:
    /// A root of 300 by 200 with these components and children.
    void Build(std::string_view content) {
        root = Markup::Create(fmt::format(R"(<Object rect="center 300 200">{}</Object>)", content));
        Step();
    }

    static std::string Child(std::string_view wishes) {
        return fmt::format("<Object><LayoutElement {}/></Object>", wishes);
    }

    /// Each active child as "left,top widthxheight".
    std::string Places() const {
        const Rect outer = root->GetRectTransform().WorldRect();
        std::vector<std::string> places;
        for (const auto& child : root->Children()) {
            if (!child->ActiveSelf()) continue;
            const Rect rect = child->GetRectTransform().WorldRect();
            // World y grows upwards, so the distance from the top is the root's upper edge minus
            // the child's. A child sticking out above gets a negative number, such as -50 for
            // CoverParent.
            places.push_back(fmt::format("{},{} {}x{}", RoundToInt(rect.x - outer.x),
                                         RoundToInt(outer.Max().y - rect.Max().y), RoundToInt(rect.width),
                                         RoundToInt(rect.height)));
        }
        return fmt::format("{}", fmt::join(places, " | "));
    }

    Vector2 Size() const { return root->GetRectTransform().Size(); }

    Ref<SceneObject> root;
};

TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
    const std::string tall = Child(R"(preferredHeight="50" preferredWidth="80")"), box = Child(R"(size="100 40")");
    // Padding of 10 20 leaves 300 - 2 * 20 = 260 of width, and the second child starts at 10 + 50
    // + 5 = 65. Flexible children share the 200 beside a fixed 100 as 1 to 3, so 50 and 150. When
    // 900, 80 and a fixed 100 compete for 300, the widest alone gives way and gets 120. The flow
    // wraps because 80 + 20 + 100 + 20 + 100 = 320 exceeds 300, and its next row starts at 50 + 4
    // = 54.
    const std::pair<std::string, std::string_view> cases[] = {
        {R"(<VerticalLayout padding="10 20" spacing="5"/>)" + tall + box, "20,10 260x50 | 100,65 100x40"},
        {R"(<VerticalLayout align="End" justify="Center"/>)" + tall, "220,75 80x50"},
        {R"(<HorizontalLayout justify="SpaceBetween" align="Start"/>)" + tall + box, "0,0 80x50 | 200,0 100x40"},
        {"<HorizontalLayout/>" + box + Child(R"(flexibleWidth="1")") + Child(R"(flexibleWidth="3")"),
         "0,80 100x40 | 100,0 50x200 | 150,0 150x200"},
        {"<HorizontalLayout/>" + Child(R"(preferredWidth="900")") + tall + box,
         "0,0 120x200 | 120,0 80x200 | 200,80 100x40"},
        {R"(<HorizontalLayout equalSizes="true" spacing="20"/>)" + tall + tall, "0,0 140x200 | 160,0 140x200"},
        {"<VerticalLayout/>" + Child(R"(ignoreLayout="true")") + tall, "0,0 300x200 | 0,0 300x50"},
        {"<VerticalLayout/><Object><VerticalLayout/>" + Child(R"(flexibleHeight="1")") + "</Object>" + tall,
         "0,0 300x150 | 0,150 300x50"},
        {R"(<VerticalLayout/><Object><AspectRatioFitter ratio="3"/></Object>)", "0,0 300x100"},
        {R"(<FlowLayout spacing="20" rowSpacing="4" justify="Center"/>)" + tall + box + box,
         "50,0 80x50 | 150,5 100x40 | 100,54 100x40"},
        {R"(<GridLayout columns="2" spacing="10"/>)" + tall + Child("") + tall,
         "0,0 145x50 | 155,0 145x50 | 0,60 145x50"},
        {R"(<GridLayout cellSize="140 30" spacing="20"/>)" + tall + tall + tall,
         "0,0 140x30 | 160,0 140x30 | 0,50 140x30"},
        {R"(<Object><AspectRatioFitter mode="FitInParent"/></Object>)", "50,0 200x200"},
        {R"(<Object><AspectRatioFitter mode="CoverParent"/></Object>)", "0,-50 300x300"},
    };
    for (const auto& [content, places] : cases) {
        Build(content);
        EXPECT_EQ(Places(), places) << content;
    }
}

TEST_F(LayoutTest, FollowsEveryKindOfChange) {
    Build("<VerticalLayout/><ContentSizeFitter/><Object><VerticalLayout/>" + Child(R"(height="10")") + "</Object>" +
          Child(R"(height="20")"));
    SceneObject& inner = root->Child(0);
    const auto leaf = inner.Child(0).GetComponent<LayoutElement>();
    // The steps build on one another, so their order matters. Cloning the leaf of 15 gives 15 + 15
    // + 20 = 50, and the height of 5 set while inner is inactive counts once it returns: 5 + 15 +
    // 20 = 40. Destroying the LayoutElement also ends its ignoreLayout, so the Text beside it adds
    // 56.25; no later step may use leaf.
    const std::pair<std::function<void()>, float> steps[] = {
        {[&] { leaf->FixHeight(15); }, 35},
        {[&] { leaf->SetIgnoreLayout(true); }, 20},
        {[&] { leaf->SetIgnoreLayout(false); }, 35},
        {[&] { leaf->Object().Clone(inner); }, 50},
        {[&] { inner.SetActive(false); }, 20},
        {[&] { leaf->FixHeight(5); }, 20},
        {[&] { inner.SetActive(true); }, 40},
        {[&] { inner.GetComponent<VerticalLayout>()->SetEnabled(false); }, 20},
        {[&] { inner.GetComponent<VerticalLayout>()->SetEnabled(true); }, 40},
        {[&] { leaf->Object().SetParent(root); }, 40},
        {[&] { leaf->Object().AddComponent<Text>(), leaf->SetIgnoreLayout(true); }, 35},
        {[&] { leaf->DestroyImmediate(); }, 35 + 56.25f},
        {[&] { root->GetComponentInChildren<Text>()->DestroyImmediate(); }, 35},
        {[&] { inner.Child(0).DestroyImmediate(); }, 20},
    };
    for (int index = 0; const auto& [change, height] : steps) {
        SCOPED_TRACE(index++);
        change();
        Layout::RebuildNow();
        EXPECT_EQ(Size().y, height);
    }
}

// The text's height depends on its width, which the outer row must settle first: 300 minus the
// icon's 100 leaves 200. At 50 a line, 150 means three lines, ready after the single Step in
// Build.
TEST_F(LayoutTest, WrappedTextInNestedGroupsSettlesInOneFrame) {
    Build(R"(<VerticalLayout/><ContentSizeFitter/>
             <Object><HorizontalLayout/>
               <Object><Icon name="star" size="100"/></Object>
               <Object><VerticalLayout/><Object><Text fontSize="40" text="Lift with your legs bent"/></Object></Object>
             </Object>)");
    const auto text = root->GetComponentInChildren<Text>();
    EXPECT_NEAR(text->GetRectTransform().Size().x, 200, 0.01);
    EXPECT_EQ(Size().y, 150);

    root->GetRectTransform().SetSize(Axis::Horizontal, 1000);
    Step();
    // On one line the text needs just 50, so the icon's 100 decides the height.
    EXPECT_EQ(Size().y, 100);
    text->SetText("1<br>2<br>3<br>4");
    Step();
    EXPECT_EQ(text->GetRectTransform().Size().y, 200);
}

// The larger of the parent's height and the element's minimum wins: 200 over 150, then 150 over
// 100. The pivot at the top edge keeps the top at 0 while the extra 50 hangs out below.
TEST_F(LayoutTest, APageIsAtLeastAsHighAsItsParent) {
    Build(
        R"(<Object pivot="0.5 1"><ContentSizeFitter vertical="AtLeastParent"/><LayoutElement minHeight="150"/></Object>)");
    EXPECT_EQ(Places(), "0,0 300x200");
    root->GetRectTransform().SetSize({300, 100});
    Step();
    EXPECT_EQ(Places(), "0,0 300x150");
}

TEST_F(LayoutTest, OneChangedRowLeavesTheOthersAlone) {
    Build("<VerticalLayout/><ContentSizeFitter/>" + Child(R"(height="10")") + "<Object/>");
    const auto other = root->Child(1).AddComponent<CountingElement>();
    // CountingElement does not report itself to the layout, so its object is marked by hand. The
    // counter is cleared after this first pass, so that it covers the second alone.
    Layout::MarkDirty(other->Object());
    Step();
    other->asked = 0;
    root->GetComponentInChildren<LayoutElement>()->FixHeight(30);
    Step();
    EXPECT_EQ(Places(), "0,0 300x30 | 0,30 300x10");
    EXPECT_EQ(other->asked, 0);
}

TEST_F(LayoutTest, RecoversFromAnUndefinedRectangle) {
    Build(R"(<HorizontalLayout/><Object><FlowLayout/><Object><Text text="a b"/></Object></Object>)");
    const std::string before = Places();
    // NaN spreads through sums and compares unequal even to itself, so one kept result could spoil
    // later passes. The valid size must come last, because the places are compared after it.
    for (const Vector2& size : {Vector2(NAN), Vector2(0), Vector2(-5), Vector2(INFINITY), Vector2(300, 200)}) {
        root->GetRectTransform().SetSizeDelta(size);
        Step();
    }
    EXPECT_EQ(Places(), before);
}

}  // namespace
}  // namespace Praxim
