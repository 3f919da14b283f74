/*
 * Drives the framework's animations by stepping time and checks where they stand midway and where
 * they end. The tests interrupt them as well, by retargeting, skipping, stopping, disabling or
 * replaying, because the final value must be exact whichever way an animation finishes. Midway
 * values are compared with a tolerance, since time advances in whole frames.
 */
#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "framework/Framework.h"
#include "framework/ui/animations/AttentionAnimations.h"
#include "framework/ui/animations/NumericPropertyValueAnimator.h"
#include "framework/ui/animations/PunchTween.h"
#include "framework/ui/animations/ValueAnimation.h"
#include "framework/ui/panels/ISupervisedPanel.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {

namespace {

class AnimationTest : public ScreenTest {
protected:
    AnimationTest() : ScreenTest(&RegisterFramework) {}
};

TEST_F(AnimationTest, AValueCountsToItsLatestTargetAndCanBeSkippedOrStopped) {
    // Without useStringConverter the converter path is ignored, so the text keeps its "-" even
    // after the full duration.
    Show(
        "<Object name='Silent'><Text text='-'/><FloatValueAnimation duration='1' formatString='{0:0}%' "
        "stringConverter='@.text'/></Object>");
    auto value = Get<FloatValueAnimation>("Silent");
    value->SetTargetValue(1);
    StepSeconds(1.1);
    EXPECT_EQ(Get<Text>("Silent")->GetText(), "-");
    Show(
        "<Object name='A'><Text/><FloatValueAnimation duration='1' formatString='{0:0}%' useStringConverter='true' "
        "stringConverter='@.text'/></Object>");
    value = Get<FloatValueAnimation>("A");
    value->SetTargetValue(10);
    EXPECT_EQ(value->TargetValue(), 10);
    StepSeconds(0.5);
    EXPECT_NEAR(value->CurrentValue(), 5, 0.4);
    // A boxed string is parsed as a number. Skipping jumps straight to 42.4, which the format
    // "{0:0}%" rounds to "42%".
    value->SetBoxedTargetValue("42.4");
    value->SkipAnimation();
    EXPECT_EQ(Get<Text>("A")->GetText(), "42%");

    // No step runs between the new target and the stop, so the value stays at 42.4. The colour is
    // only logged and "many" throws; the wait afterwards shows that neither restarted the count.
    value->SetTargetValue(0);
    value->StopAnimation();
    value->SetBoxedTargetValue(Color::White());
    EXPECT_EQ(log.Take("is not a boxed"), 1);
    EXPECT_EQ(log.Take("Boxed Info: UnderlyingSystemType"), 1);
    EXPECT_THROW(value->SetBoxedTargetValue("many"), FormatException);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(value->CurrentValue(), 42.4f);
}

TEST_F(AnimationTest, ABoundNumberCountsFromThePreviousOneAndArrivesWhenDisabled) {
    const auto animator = Add<NumericPropertyValueAnimator>();
    int shown = -1;
    const ValueEventPlugin::Setter show{this, [&](const Value& value) { shown = value.As<int>(); }};
    // All three values arrive before any step, so the count runs from 100 to 200 and is near 150
    // at its midpoint. Disabling the animator then delivers 200 at once.
    for (const int value : {0, 100, 200}) animator->Receive(value, show);
    StepSeconds(0.25);
    EXPECT_NEAR(shown, 150, 8);
    animator->SetEnabled(false);
    EXPECT_EQ(shown, 200);
    EXPECT_THROW(animator->Receive("text", show), ArgumentException);

    animator->SetEnabled(true);
    int counted = 0;
    animator->AnimateIntValue(0, {this, [&](int value) { counted = value; }}, 10).Complete();
    EXPECT_EQ(counted, 10);
}

TEST_F(AnimationTest, RepeatedPunchesBulgesAndRocksStayInBoundsAndEndAtRest) {
    Show(
        "<Object name='A'><Text fontSize='20'/><PunchTweenBehaviour punchAxisScale='0.3'/><BulgeTextEffect/>"
        "<RockingAnimation periodDuration='0.2' rockingTimes='4'/></Object>");
    const auto rect = Get<RectTransform>("A");
    float scale = 0, size = 0, angle = 0;
    for (int frame = 0; frame < 90; ++frame) {
        // The second round begins four frames after the first. If a replay took the current,
        // already enlarged state as its rest state, the peaks would exceed 1.3, 28 and 15, and the
        // object would not return to its start.
        if (frame == 0 || frame == 4) {
            Get<PunchTweenBehaviour>("A")->Play();
            Get<BulgeTextEffect>("A")->OnChanged();
            Get<RockingAnimation>("A")->Play();
        }
        Step();
        scale = std::max(scale, rect->LocalScale().x);
        size = std::max(size, Get<Text>("A")->FontSize());
        // Euler angles may be reported as 345 for a tilt of -15. The remainder maps them to the
        // range -180 to 180, so both directions measure as 15.
        angle = std::max(angle, std::abs(std::remainder(rect->EulerAngles().z, 360.0f)));
    }
    EXPECT_NEAR(scale, 1.3, 0.05);
    EXPECT_EQ(size, 28);
    EXPECT_NEAR(angle, 15, 0.5);
    EXPECT_EQ(rect->LocalScale(), Vector3(1));
    EXPECT_EQ(Get<Text>("A")->FontSize(), 20);
    EXPECT_NEAR(std::remainder(rect->EulerAngles().z, 360.0f), 0, 0.01);
}

TEST_F(AnimationTest, APanelBlinksOnceItIsShown) {
    const auto panel = Show("<Object><FullscreenPanel/><PresentationBlink/></Object>")
                           ->GetComponentInChildren<ISupervisedPanel>(Inactive::Include);
    panel->Init();
    panel->Show(nullptr, true);
    // Polling catches the dip whichever frame it falls in, where a single fixed wait could land
    // before or after it.
    EXPECT_TRUE(StepUntil([&] { return panel->GetCanvasGroup().Alpha() < 0.85f; }, 0.2));
    StepSeconds(0.5);
    EXPECT_EQ(panel->GetCanvasGroup().Alpha(), 1);
}

}  // namespace

}  // namespace Praxim
