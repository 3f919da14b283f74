/*
 * Checks how clips are mixed over a body's animator and how its own state machine gets the body
 * back. Each clip holds the arm at a fixed x, so the arm's position tells what is driving it, and
 * a value between two clips shows how far a fade has come. The first two tests steer a
 * ClipController through its component, while the last two let PlayablesUtility play on the
 * animator directly. Counted log messages show how many switches and replays took place.
 */
#include <memory>
#include <string>

#include "engine/animation/MotionAnimator.h"
#include "engine/animation/MotionClip.h"
#include "engine/animation/MotionLibrary.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/scene/animation/ClipPlayback.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

/// A clip that tells itself apart by where it holds the arm across.
std::shared_ptr<MotionClip> Marker(std::string name, float x, float length = 1) {
    auto clip = std::make_shared<MotionClip>();
    clip->Name = std::move(name);
    clip->Length = length;
    // A single key at time 0 holds the same position for the whole length, so a sample does not
    // depend on when it is taken.
    clip->Curves.push_back({.Path = "Arm", .Channel = MotionChannel::Position, .Times = {0}, .Values = {{x, 0, 0, 0}}});
    return clip;
}

class ClipPlaybackTest : public FrameworkTest {
protected:
    /// A body whose own machine holds the arm at 0, and three clips that hold it at 1, 2 and 3.
    void SetUp() override {
        FrameworkTest::SetUp();
        WriteResource("Animators/Still.xml", R"(<MotionController><parameters><MotionParameter name="Done"
            type="Trigger"/></parameters><layers><MotionLayer><states><MotionState name="Still" clip="Still"/>
            </states></MotionLayer></layers></MotionController>)");
        body = SceneObject::Create("Body");
        SceneObject::Create("Arm", body);
        // The state in the XML names its clip "Still", and the library supplies the clip of that
        // name.
        body->AddComponent<MotionLibrary>()->Add(Marker("Still", 0));
        animator = body->AddComponent<MotionAnimator>(
            [](MotionAnimator& added) { added.SetController(Resources::Load<MotionController>("Animators/Still")); });
        clips = {Marker("Wave", 1), Marker("Point", 2), Marker("Shrug", 3)};
        Step();
    }

    float Arm() const { return body->Find("Arm")->GetTransform().LocalPosition().x; }

    Ref<SceneObject> body;
    Ref<MotionAnimator> animator;
    std::vector<std::shared_ptr<MotionClip>> clips;
};

TEST_F(ClipPlaybackTest, TheMachinePlaysUntilTheClipsFadeInAndAFadeBackTakesOver) {
    const Ref<CustomAnimationClipBehaviour> behaviour = body->AddComponent<CustomAnimationClipBehaviour>();
    behaviour->InitWith(clips);
    ClipController* controller = behaviour->Controller();
    ASSERT_TRUE(controller);
    Step();
    EXPECT_FLOAT_EQ(Arm(), 0) << "the machine still plays";

    // The default fade lasts half a second: at 0.25 seconds the arm is half way between 0 and 1,
    // and at 0.55 it has arrived.
    controller->SwitchToClips();
    StepSeconds(0.25);
    EXPECT_NEAR(Arm(), 0.5f, 0.1f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Arm(), 1);
    EXPECT_EQ(log.Take("Switched Clips"), 1);

    // A slow fade to the clips, taken over half way by a fade back, which starts from where it got to.
    controller->SwitchToAnimator(0);
    controller->SwitchToClips(2);
    // 0.5 of 2 seconds brings the weight to 0.25, where the fade back takes over.
    StepSeconds(0.5);
    controller->SwitchToAnimator(1);
    Step();
    EXPECT_NEAR(controller->ClipMixerWeight(), 0.25f, 0.05f);
    // A one-second fade covers the full weight in one second, so the remaining 0.25 needs only
    // about a quarter of a second.
    StepSeconds(0.3);
    // The interrupted fade does not report a completed switch.
    EXPECT_EQ(log.Take("Switched Clips"), 0);
    EXPECT_EQ(log.Take("Switched Animator"), 1);
    EXPECT_FLOAT_EQ(Arm(), 0);

    // Switched off, it gives the machine back at once.
    controller->SwitchToClips(0);
    Step();
    // No fade here: one frame later the weight is already 0.
    behaviour->SetEnabled(false);
    Step();
    EXPECT_FLOAT_EQ(controller->ClipMixerWeight(), 0);
}

TEST_F(ClipPlaybackTest, ClipsWrapRoundAndFadeIntoOneAnotherByName) {
    const Ref<CustomAnimationClipBehaviour> behaviour = body->AddComponent<CustomAnimationClipBehaviour>();
    behaviour->InitWith(clips);
    ClipController& controller = *behaviour->Controller();
    controller.SwitchToClips(0);
    // From index 0 back to 2, the last of the three clips; NextClip then goes from 2 round to 0.
    controller.PreviousClip();
    EXPECT_EQ(controller.ActiveClipIndex(), 2);
    Step();
    EXPECT_FLOAT_EQ(Arm(), 3);
    controller.NextClip();
    EXPECT_EQ(controller.ActiveClipIndex(), 0);
    EXPECT_EQ(log.Take("Switching to Clip: Wave"), 1);

    int arrived = 0;
    EXPECT_TRUE(controller.TransitionToClipName("Shrug", 0.5f, {this, [&] { ++arrived; }}));
    // An unknown name starts no fade and returns false.
    EXPECT_FALSE(controller.TransitionToClipName("Dance", 0.5f, nullptr));
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Arm(), 3);
    EXPECT_EQ(arrived, 1) << "a fade that rests near its end has arrived";
    // A transition by name changes the mix but not the active index, which is still 0 from
    // NextClip although Shrug holds the arm.
    EXPECT_EQ(controller.ActiveClipIndex(), 0);
    // Clips in the mix play on past their end.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(Arm(), 3);
}

TEST_F(ClipPlaybackTest, AClipPlaysAgainAsOftenAsAskedAndThenTheMachineResumes) {
    // A count of 0 is refused; a positive count gives the replays and -1 means without end.
    EXPECT_THROW(PlayablesUtility::PlayClipOnAnimator(*animator, clips[0], 0, nullptr, "Done"), ArgumentException);

    int completed = 0;
    PlayablesUtility::PlayClipOnAnimator(*animator, clips[1], 2, {this, [&] { ++completed; }}, "Done");
    Step();
    EXPECT_FLOAT_EQ(Arm(), 2);
    // Two replays after the first playing make three seconds. At 2.5 the third playing is under
    // way, and the 0.7 that follow take it past the end.
    StepSeconds(2.5);
    EXPECT_FLOAT_EQ(Arm(), 2);
    EXPECT_EQ(completed, 0);
    StepSeconds(0.7);
    EXPECT_EQ(completed, 1) << "one playing and two more";
    EXPECT_EQ(log.Take("Replaying clip: Point"), 2);
    Step();
    EXPECT_FLOAT_EQ(Arm(), 0);

    // For ever, until it is called off.
    const auto cancel = PlayablesUtility::PlayClipOnAnimator(*animator, clips[2], -1, nullptr, "");
    // In its fifth playing by now, with no end in sight until the returned function is called.
    StepSeconds(4.5);
    EXPECT_FLOAT_EQ(Arm(), 3);
    cancel(true);
    Step(3);
    EXPECT_FLOAT_EQ(Arm(), 0);
    // Takes the replay messages out of the log without checking how many there were.
    log.Take("Replaying clip: Shrug");
}

TEST_F(ClipPlaybackTest, BlendingFromTheMachineEndsOnTheClipOrGivesTheMachineBack) {
    PlayablesUtility::BlendToClip(*animator, clips[0], 0.5f);
    // Half of the 0.5-second blend, so the arm is midway between the machine's 0 and the clip's 1.
    StepSeconds(0.25);
    EXPECT_NEAR(Arm(), 0.5f, 0.1f);
    StepSeconds(0.4);
    EXPECT_EQ(log.Take("Blending Complete"), 1);
    Step();
    EXPECT_FLOAT_EQ(Arm(), 0) << "the graph is gone, and the machine plays again";

    // Unlike the blend before, this one keeps the clip playing once the blend is over, and the arm
    // stays at 2.
    PlayablesUtility::BlendToClip2(*animator, clips[1], 0.5f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Arm(), 2);
    StepSeconds(3.5);
    // One playing and three replays of a one-second clip take 4 seconds, within the 0.6 + 3.5 =
    // 4.1 that have passed.
    EXPECT_EQ(log.Take("Replaying clip: Point"), 3);
    // Not taken from the log before, so the count covers the whole test, both blends included.
    EXPECT_EQ(log.Take("Destroying Graph"), 2);
    Step();
    EXPECT_FLOAT_EQ(Arm(), 0);
}

}  // namespace
}  // namespace Praxim
