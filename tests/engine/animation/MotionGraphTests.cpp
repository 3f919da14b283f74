/*
 * Plays clips through graphs, animators and clip players one frame at a time, and reads the
 * outcome from object transforms. The graph tests share a rig whose own controller holds the spine
 * at x 0, while marker clips put it at other values, so the spine's x tells which clips played and
 * with what weight. The later tests cover components made from markup and the names of human
 * bones.
 */
#include "engine/animation/HumanBones.h"
#include "engine/animation/MotionGraph.h"
#include "engine/animation/MotionLibrary.h"
#include "engine/animation/MotionPlayer.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "tests/engine/animation/MotionRig.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using MotionRig::Clip;
using MotionRig::Hold;
using MotionRig::Line;
using MotionRig::Marker;

/// Counts the frames it was prepared for, and fades its input in over a second.
struct FadeIn final : MotionBehaviour {
    using MotionBehaviour::MotionBehaviour;
    // Starting from a weight of 0, a frame of 1/60 s raises the input to 1/60, and the minimum
    // keeps it from passing 1 on long runs.
    void PrepareFrame(const MotionFrame& frame) override {
        ++prepared;
        SetInputWeight(0, std::min(1.0f, InputWeight(0) + frame.DeltaTime));
    }
    int prepared = 0;
};

struct Graphs : EngineTest {
    // The controller file is written before it is loaded by name. Its state refers to the clip
    // only as "Idle", and the library on the same object supplies that clip.
    void SetUp() override {
        EngineTest::SetUp();
        WriteResource("Animators/Idle.xml", R"xml(
            <MotionController><layers><MotionLayer><states><MotionState name="Idle" clip="Idle"/></states>
            </MotionLayer></layers></MotionController>)xml");
        const Ref<SceneObject> rig = MotionRig::Make("Ann");
        rig->AddComponent<MotionLibrary>()->Add(Marker("Idle", 0));
        animator = rig->AddComponent<MotionAnimator>(
            [](MotionAnimator& added) { added.SetController(Resources::Load<MotionController>("Animators/Idle")); });
    }

    float SpineX() const { return animator->Object().Find("Hips/Spine")->GetTransform().LocalPosition().x; }

    Ref<MotionAnimator> animator;
};

TEST_F(Graphs, PlayAClipInPlaceOfTheControllerUntilTheyAreDestroyed) {
    std::shared_ptr<MotionGraph> graph;
    MotionClipNode& node = MotionGraph::PlayClip(*animator, Marker("Wave", 4, 1, false), graph);
    // The clip does not loop, and the duration of one second is what lets the node, and with it
    // the graph, become done after the 61 frames stepped below.
    node.SetDuration(node.Clip()->Length);
    Step();
    EXPECT_FLOAT_EQ(SpineX(), 4);
    EXPECT_TRUE(graph->IsValid());
    EXPECT_FALSE(graph->IsDone());
    Step(60);
    EXPECT_TRUE(node.IsDone());
    EXPECT_TRUE(graph->IsDone());

    // Rewinding and clearing the done flag are two separate calls, and a replay makes both.
    node.SetTime(0);
    node.SetDone(false);
    Step();
    EXPECT_FALSE(graph->IsDone()) << "a replay starts it again";
    graph->Destroy();
    EXPECT_FALSE(graph->IsValid());
    Step();
    EXPECT_FLOAT_EQ(SpineX(), 0) << "the animator's own controller plays again";
}

TEST_F(Graphs, MixersWeighTheirInputsAndMixTheControllerWithClips) {
    const auto graph = MotionGraph::Create("Mix");
    MotionMixer& mixer = graph->AddMixer(2, true);
    mixer.Connect(0, graph->AddClip(Marker("Walk", 1)), 1);
    mixer.Connect(1, graph->AddClip(Marker("Run", 2)), 3);
    graph->SetOutput("Animation", *animator, mixer);
    graph->Play();
    Step();
    EXPECT_NEAR(SpineX(), 1.75f, 1e-4f) << "normalised: a quarter of a walk and three of a run";

    // Without normalising, the sum is 0.25 × 1 + 0.25 × 2 = 0.75, and the unused half of the
    // weight goes to the rest pose at x 0.
    mixer.SetNormalises(false);
    mixer.SetInputWeight(0, 0.25f);
    mixer.SetInputWeight(1, 0.25f);
    Step();
    EXPECT_NEAR(SpineX(), 0.75f, 1e-4f) << "what the weights leave is the rest pose";

    MotionMixer& sides = graph->AddMixer(2);
    sides.Connect(0, graph->AddController(), 0.5f);
    sides.Connect(1, mixer, 0.5f);
    // With only the walk left, the mixer gives x 1, so `sides` gives 0.5 × 0 + 0.5 × 1 = 0.5.
    mixer.SetInputWeight(1, 0);
    mixer.SetInputWeight(0, 1);
    FadeIn& fade = graph->AddBehaviour<FadeIn>();
    // Connected at weight 0, so whatever shows in the first frame comes from the weight that
    // PrepareFrame sets. Evaluating before preparing would leave the spine at 0 instead of about
    // 0.0083.
    fade.Connect(0, sides, 0);
    graph->SetOutput("Animation", *animator, fade);
    Step();
    EXPECT_EQ(fade.prepared, 1);
    EXPECT_NEAR(SpineX(), 0.5f * (1.0f / 60), 1e-4f) << "prepared before it is evaluated";
    Step(60);
    EXPECT_NEAR(SpineX(), 0.5f, 1e-4f) << "half the controller's idle and half a walk";

    // A node of another graph is refused as an input; the temporary graph lives until the end of
    // the statement, so the node is still valid during the call.
    EXPECT_THROW(mixer.Connect(0, MotionGraph::Create()->AddMixer(0)), ArgumentException);
    // A mixer made with two inputs has indices 0 and 1, so 2 is just past the end.
    EXPECT_THROW(mixer.SetInputWeight(2, 1), ArgumentOutOfRangeException);
}

TEST_F(Graphs, AStoppedClockStopsGraphsAsItStopsAnimators) {
    std::shared_ptr<MotionGraph> graph;
    MotionClipNode& node = MotionGraph::PlayClip(*animator, Marker("Wave", 4), graph);
    Step(6);
    const double time = node.Time();
    Time::SetScale(0);
    Step(30);
    EXPECT_EQ(node.Time(), time);
    // The clock must run again before the last steps, or a node that stands still there would
    // prove nothing about manual mode.
    Time::SetScale(1);

    graph->SetTimeMode(MotionTimeMode::Manual);
    // In manual mode this call is what moves the graph on, by the seconds it is given.
    graph->Evaluate(0.5f);
    EXPECT_NEAR(node.Time(), time + 0.5, 1e-6);
    Step(10);
    EXPECT_NEAR(node.Time(), time + 0.5, 1e-6);
}

TEST_F(Graphs, AnimatorsInMarkupNameTheirControllerAndReportClipsTheModelLacks) {
    const Ref<SceneObject> prop = Markup::Create(R"xml(
        <Object name="Crate"><MotionAnimator controller="Animators/Idle" applyRootMotion="true"/></Object>)xml");
    const Ref<MotionAnimator> crate = prop->GetComponent<MotionAnimator>();
    // The crate has no library to supply the clip. The animator reports this once and still enters
    // the state, as the checks below show.
    EXPECT_EQ(log.Take("names the clip 'Idle' in the state 'Idle', which the model does not have"), 1);
    EXPECT_EQ(crate->LayerCount(), 1);
    EXPECT_TRUE(crate->ApplyRootMotion());
    Step(3);
    EXPECT_EQ(crate->CurrentStateInfo(0).Name, "Idle");
    EXPECT_FLOAT_EQ(SpineX(), 0) << "the other animators go on";
}

struct ClipPlayers : EngineTest {};

TEST_F(ClipPlayers, PlayNamedClipsOnTheirObjectToTheEnd) {
    const Ref<SceneObject> camera = SceneObject::Create("Camera");
    const Ref<MotionPlayer> player = camera->AddComponent<MotionPlayer>();
    // The empty paths address the player's own object. After 30 of 60 frames it has gone half of
    // 10 along z and half of a 90-degree turn about y.
    const auto glide = Clip("Glide", 1, false,
                            {Line("", MotionChannel::Position, {0, 0, 0, 0}, {0, 0, 10, 0}, 1),
                             Line("", MotionChannel::Rotation, {0, 0, 0, 1}, {0, 0.7071068f, 0, 0.7071068f}, 1)});
    player->AddClip(glide, "anim");
    player->SetDefaultClip("anim");
    EXPECT_TRUE(player->Play("anim"));
    EXPECT_TRUE(player->IsPlaying("anim"));
    Step(30);
    EXPECT_NEAR(camera->GetTransform().Position().z, 5, 0.1f);
    EXPECT_NEAR(camera->GetTransform().EulerAngles().y, 45, 1);
    // The total of 61 frames passes the one-second length; the clip does not loop, and the object
    // stays at the last key's value.
    Step(31);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().z, 10);

    EXPECT_FALSE(player->Play("missing"));
    EXPECT_EQ(log.Take("'missing'"), 1);
}

TEST_F(ClipPlayers, ReadClipsFromMarkup) {
    // The first key is a lone 0 and the second is 0 4 0 0 at two seconds, so after one second y is
    // 2.
    WriteResource("Clips/Rise.xml", R"xml(
        <MotionClip name="Rise" length="2">
          <curves><MotionCurve channel="Position" times="0, 2" values="0, 0 4 0 0"/></curves>
        </MotionClip>)xml");
    const Ref<SceneObject> lift = Markup::Create(R"xml(
        <Object name="Lift">
          <MotionPlayer defaultClip="up" playAutomatically="true"><clips><entry key="up" value="Clips/Rise"/></clips></MotionPlayer>
        </Object>)xml");
    Step(60);
    EXPECT_NEAR(lift->GetTransform().LocalPosition().y, 2, 0.1f);
}

TEST(HumanBones, NameEveryBoneAsTheModelsDo) {
    // Going from number to name and back catches a missing or doubled name; the cast needs the
    // bones to be numbered from 0 without gaps.
    for (int index = 0; index < HumanBoneCount; ++index) {
        const auto bone = static_cast<HumanBone>(index);
        EXPECT_EQ(FindHumanBone(HumanBoneName(bone)), bone);
    }
    EXPECT_EQ(HumanBoneName(HumanBone::LeftIndexIntermediate), "LeftIndexIntermediate");
    EXPECT_EQ(FindHumanBone("Armature"), std::nullopt);
    // The lookup does not ignore case, so a name in lower case finds nothing.
    EXPECT_EQ(FindHumanBone("lefthand"), std::nullopt);
}

}  // namespace
}  // namespace Praxim
