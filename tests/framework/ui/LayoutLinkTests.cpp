/*
 * Tests the small components that tie one rectangle's layout to something else: another rectangle,
 * a parent's bounds, an aspect ratio, a font size or the shape of the screen. Each test adds
 * markup under a shared canvas, changes the source and reads the resulting rectangle or layout
 * element. Several results appear only after a frame has passed, so the steps before the checks
 * matter.
 */
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/components/LayoutLinks.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class LayoutLinkTest : public FrameworkTest {
protected:
    void SetUp() override {
        // The framework is booted before the canvas is made from markup, and the canvas must exist
        // before Add uses it as the parent.
        Boot();
        canvas = Markup::Create(R"(<Object><Canvas/></Object>)");
    }

    Ref<SceneObject> Add(std::string_view markup) { return Markup::Create(markup, canvas); }

    Ref<SceneObject> canvas;
};

TEST_F(LayoutLinkTest, ALinkCopiesTheAnchorsAtOnceAndTheSizeOnceTheFrameIsDone) {
    // With syncType "Never" the copying here comes from the explicit SyncValue call.
    const Ref<SceneObject> pair = Add(R"(<Object><Object id="Source" rect="top-left 120 80 10 10"/>
        <Object rect="center 10 10"><RectTransformLink source="@Source" syncType="Never"/></Object></Object>)");
    const Ref<SceneObject> source = &pair->Child(0), copy = &pair->Child(1);
    copy->GetComponent<RectTransformLink>()->SyncValue();
    // The top-left anchor is (0, 1). It is copied within the call, while the size stays 10 by 10
    // until the next frame.
    EXPECT_EQ(copy->GetRectTransform().AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(copy->GetRectTransform().Size(), Vector2(10, 10));
    Step();
    EXPECT_EQ(copy->GetRectTransform().Size(), Vector2(120, 80));
    EXPECT_EQ(copy->GetRectTransform().AnchoredPosition(), source->GetRectTransform().AnchoredPosition());
}

TEST_F(LayoutLinkTest, AFollowerStaysInsideItsParent) {
    const Ref<SceneObject> both = Add(R"(<Object><Object id="Target" rect="center 10 10"/>
        <Object rect="center 400 100"><Object rect="center 100 100"><FollowOtherWithinParentBounds followTarget="@Target"/></Object></Object>
      </Object>)");
    const Ref<SceneObject> target = &both->Child(0), parent = &both->Child(1);
    const Ref<FollowOtherWithinParentBounds> follower = parent->Child(0).GetComponent<FollowOtherWithinParentBounds>();
    const float middle = parent->GetTransform().Position().x;
    // The parent is 400 wide and the follower 100, so the follower's centre can move 200 - 50 =
    // 150 either way. A target at 250 is held at 150 and one at -300 at -150, while -90 is inside
    // and followed exactly.
    for (const auto& [at, expected] :
         {std::pair(250.0f, 150.0f), std::pair(-90.0f, -90.0f), std::pair(-300.0f, -150.0f)}) {
        target->GetTransform().SetPosition({middle + at, 0, 0});
        follower->FollowToTargetWithinBounds();
        EXPECT_NEAR(parent->Child(0).GetTransform().Position().x - middle, expected, 0.01f) << at;
    }
}

TEST_F(LayoutLinkTest, SizesFollowAnAspectRatioAndAFontSize) {
    const Ref<SceneObject> box = Add(R"(<Object rect="center 300 500"><VerticalLayout/>
          <Object><PreferedSizeByAspectRatio aspectRatio="2" layoutMode="WidthControlsHeight"/></Object>
          <Object><Text fontSize="24"/><LayoutElement/><TextSizeLayoutElementLink offset="6"/></Object>
          <Object rect="center 10 10" scale="1 3 5"><RectTransformWrapper/></Object>
        </Object>)");
    Step(2);
    // The layout gives the box's width of 300, and the ratio of 2 makes the height 150.
    EXPECT_EQ(box->Child(0).GetRectTransform().Size(), Vector2(300, 150));
    // A ratio this close to the present one is not taken over, so 2 stays.
    box->Child(0).GetComponent<PreferedSizeByAspectRatio>()->SetAspectRatio(2.005f);
    EXPECT_EQ(box->Child(0).GetComponent<PreferedSizeByAspectRatio>()->AspectRatio(), 2);
    // Font size 24 plus the offset of 6.
    EXPECT_EQ(box->Child(1).GetComponent<LayoutElement>()->MinHeight(), 30);

    const Ref<RectTransformWrapper> wrapper = box->Child(2).GetComponent<RectTransformWrapper>();
    // Only x and y are set; the z scale of 5 from the markup survives.
    wrapper->SetUniformScaleXY(2);
    EXPECT_EQ(box->Child(2).GetTransform().LocalScale(), Vector3(2, 2, 5));
    wrapper->SetRotationZ(30);
    EXPECT_NEAR(wrapper->RotationZ(), 30, 0.001f);
}

TEST_F(LayoutLinkTest, APictureIsLowerOnAShortScreenAndFollowsTheWindowsShape) {
    canvas->AddComponent<CanvasScaler>();
    const Ref<SceneObject> picture =
        Add(R"(<Object><LayoutElement height="540"/><ShortScreenHeight height="540" shortHeight="240"/></Object>)");
    // Sets the screen size and steps one frame before reading, as the height is adjusted by then.
    // A missing preferred height reads as 0.
    const auto heightAt = [&](Vector2 screen) {
        CanvasSystem::Current().SetScreenSize(screen);
        Step();
        return picture->GetComponent<LayoutElement>()->PreferredHeight().value_or(0);
    };
    EXPECT_FLOAT_EQ(heightAt({540, 960}), 540) << "a phone";
    EXPECT_FLOAT_EQ(heightAt({540, 1200}), 540) << "a taller phone";
    EXPECT_FLOAT_EQ(heightAt({768, 1024}), 240) << "a tablet";
    // The blend runs on height divided by width. The phone has 1.778 and the tablet 1.333; this
    // screen has 1.6, which is 0.6 of the way from tablet to phone, so 240 + 0.6 * 300 = 420.
    EXPECT_FLOAT_EQ(heightAt({600, 960}), 420) << "in proportion between";
}

}  // namespace
}  // namespace Praxim
