#include "engine/markup/Markup.h"
#include "engine/scene/Transform.h"
#include "framework/scene/objects/TransformKeyFrameTween.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using Direction = TransformKeyFrameTween::Direction;

class KeyFrameTweenTest : public FrameworkTest {
protected:
    /// A leaf moved through key frames at 0, 1 and 3 seconds, along x to 1 and then to 3.
    void SetUp() override {
        FrameworkTest::SetUp();
        const auto root = Markup::Create(R"(<Object name="Door">
            <Object id="leaf" name="Leaf"/>
            <Object id="shut" name="Shut"/>
            <Object id="ajar" name="Ajar" localPosition="1 0 0" rotation="0 -45 0"/>
            <Object id="open" name="Open" localPosition="3 0 0" rotation="0 -90 0"/>
            <TransformKeyFrameTween target="@leaf"><keyFrames>
              <TransformAnimationKeyframe target="@shut" timelinePosition="0"/>
              <TransformAnimationKeyframe target="@ajar" timelinePosition="1"/>
              <TransformAnimationKeyframe target="@open" timelinePosition="3" ease="InQuad"/>
            </keyFrames></TransformKeyFrameTween>
          </Object>)");
        tween = root->GetComponent<TransformKeyFrameTween>();
        leaf = &root->Find("Leaf")->GetTransform();
        marker = root->Find("Open");
        Step();
    }

    float X() const { return leaf->LocalPosition().x; }

    Ref<TransformKeyFrameTween> tween;
    Ref<Transform> leaf;
    Ref<SceneObject> marker;
};

TEST_F(KeyFrameTweenTest, ItRunsThroughTheKeyFramesByTheirTimesAndEasesAndThenTurns) {
    EXPECT_FALSE(marker->ActiveSelf()) << "markers only hold places";
    tween->AnimateForward();
    EXPECT_TRUE(tween->IsAnimating());
    StepSeconds(0.5);
    EXPECT_NEAR(X(), 0.5f, 0.05f) << "the first second, linear";
    StepSeconds(1.5);
    // One second into the second segment of two, eased in: a quarter of the way from 1 to 3.
    EXPECT_NEAR(X(), 1.5f, 0.08f);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(X(), 3);
    EXPECT_FALSE(tween->IsAnimating());
    EXPECT_EQ(tween->CurrentDirection(), Direction::Backward);

    // The next run goes back from the end; a forward one while it runs changes nothing.
    tween->Animate();
    StepSeconds(1);
    tween->AnimateForward();
    EXPECT_EQ(tween->CurrentDirection(), Direction::Backward);
    StepSeconds(2.1);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(tween->CurrentDirection(), Direction::Forward);
}

TEST_F(KeyFrameTweenTest, SettingItToAnEndStopsItThere) {
    tween->AnimateForward();
    StepSeconds(0.5);
    tween->SetToEnd();
    EXPECT_FLOAT_EQ(X(), 3);
    EXPECT_EQ(tween->CurrentDirection(), Direction::Backward);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(X(), 3) << "the run that was stopped does not go on";
    tween->SetToStart();
    EXPECT_FLOAT_EQ(X(), 0);
}

}  // namespace
}  // namespace Praxim
