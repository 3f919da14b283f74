/*
 * Drives MotionAnimator on a small rig whose clips write telling numbers into the spine, so that
 * one coordinate shows which clips play and at what weight. Character writes a controller to a
 * resource file, fills a library with clips, adds the animator and keeps it in the fixture, where
 * SpineX and ChestX read the pose. Tests then set parameters, Step frames of 1/60 s and compare.
 * Small components take part through the IK, root motion and late update callbacks, which shows
 * where in the frame the animator writes its bones.
 */
#include "engine/animation/MotionAnimator.h"
#include "engine/animation/MotionLibrary.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "tests/engine/animation/MotionRig.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using MotionRig::Clip;
using MotionRig::DegreesBetween;
using MotionRig::Hold;
using MotionRig::Line;
using MotionRig::Marker;

// The first state of a layer is the one it starts in, here Idle and Rest. The Locomotion children
// are listed out of threshold order on purpose of the check: a Speed of 1.5 must still mix Walk
// and Run. The transition to Wave has no from and so applies in any state, and Upper has no way
// back from Point.
constexpr const char* Walker = R"xml(
<MotionController name="Walker">
  <parameters>
    <MotionParameter name="Speed"/>
    <MotionParameter name="Angle"/>
    <MotionParameter name="WalkType" type="Int"/>
    <MotionParameter name="Sitting" type="Bool"/>
    <MotionParameter name="Wave" type="Trigger"/>
  </parameters>
  <layers>
    <MotionLayer name="Base" ikPass="true">
      <states>
        <MotionState name="Idle" clip="Idle"/>
        <MotionState name="Locomotion">
          <blend parameter="Speed">
            <children>
              <MotionBlendChild clip="Idle" threshold="0"/>
              <MotionBlendChild clip="Run" threshold="2"/>
              <MotionBlendChild clip="Walk" threshold="1"/>
            </children>
          </blend>
        </MotionState>
        <MotionState name="Steer">
          <blend kind="Planar" parameter="Speed" parameterY="Angle">
            <children>
              <MotionBlendChild clip="Idle" position="0 0"/>
              <MotionBlendChild clip="Walk" position="1 0"/>
              <MotionBlendChild clip="Turn_Right" position="0 90"/>
            </children>
          </blend>
        </MotionState>
        <MotionState name="Strut" clip="Strut"/>
        <MotionState name="Wave" clip="Wave" speed="2"/>
        <MotionState name="Sit" clip="Sit"/>
      </states>
      <transitions>
        <MotionTransition from="Idle" to="Locomotion" when="Speed > 0.1" duration="0.5"/>
        <MotionTransition from="Locomotion" to="Idle" when="Speed &lt; 0.1" duration="0"/>
        <MotionTransition from="Locomotion" to="Strut" when="WalkType == 3" duration="0"/>
        <MotionTransition from="Strut" to="Steer" when="WalkType != 3" duration="0"/>
        <MotionTransition to="Wave" when="Wave" duration="0"/>
        <MotionTransition from="Wave" to="Idle" hasExitTime="true" exitTime="1" duration="0"/>
        <MotionTransition from="Idle" to="Sit" when="Sitting" duration="0"/>
        <MotionTransition from="Sit" to="Idle" when="!Sitting" duration="0"/>
      </transitions>
    </MotionLayer>
    <MotionLayer name="Upper" weight="0.5" mask="Chest">
      <states>
        <MotionState name="Rest"/>
        <MotionState name="Point" clip="Point"/>
      </states>
      <transitions>
        <MotionTransition from="Rest" to="Point" when="Sitting" duration="0"/>
      </transitions>
    </MotionLayer>
  </layers>
</MotionController>)xml";

struct Animating3D : EngineTest {
    // Must run before SpineX, ChestX or any use of the animator field, which it fills. The clips
    // passed in join the stock ones.
    Ref<SceneObject> Character(std::string_view controller = Walker,
                               std::vector<std::shared_ptr<MotionClip>> clips = {}) {
        // The file has to exist before the animator below loads the controller by the same name.
        WriteResource("Animators/Test.xml", controller);
        const Ref<SceneObject> rig = MotionRig::Make("Bob");
        // The library comes before the animator, so the clips can be found when the controller is
        // set.
        rig->AddComponent<MotionLibrary>([&](MotionLibrary& library) {
            for (const auto& clip : {Marker("Idle", 0), Marker("Walk", 1), Marker("Run", 2), Marker("Strut", 3),
                                     Marker("Wave", 4, 1, false), Marker("Sit", 5), Marker("Turn_Right", 7)}) {
                library.Add(clip);
            }
            // Point writes the spine as well as the chest. With the Upper layer's mask only the
            // chest value may come through, so a 6 in the spine would give a leaking mask away.
            library.Add(Clip("Point", 1, true,
                             {Hold("Hips/Spine", MotionChannel::Position, {6, 0.1f, 0, 0}),
                              Hold("Hips/Spine/Chest", MotionChannel::Position, {4, 0.2f, 0, 0})}));
            // Added last, so that a clip with a stock name takes that name over, as the blend
            // shape test does with its own Idle.
            for (const auto& clip : clips) library.Add(clip);
        });
        animator = rig->AddComponent<MotionAnimator>(
            [](MotionAnimator& added) { added.SetController(Resources::Load<MotionController>("Animators/Test")); });
        return rig;
    }

    // Each stock marker clip has its own number here, so a blend reads as a weighted mean: Walk
    // (1) and Run (2) at half weight each give 1.5.
    float SpineX() const { return animator->Object().Find("Hips/Spine")->GetTransform().LocalPosition().x; }
    float ChestX() const { return animator->Object().Find("Hips/Spine/Chest")->GetTransform().LocalPosition().x; }

    Ref<MotionAnimator> animator;
};

TEST_F(Animating3D, TakesTheTransitionsAndBlendsThatTheParametersCallFor) {
    Character();
    Step();
    EXPECT_EQ(animator->CurrentStateInfo(0).Name, "Idle");
    EXPECT_FLOAT_EQ(SpineX(), 0);

    // Starts the cross-fade of 0.5 s to Locomotion, as 1.5 is above the 0.1 of the transition.
    animator->SetFloat("Speed", 1.5f);
    Step();
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->NextStateInfo(0).Name, "Locomotion");
    // Half of the fade from 0 to 1.5 is 0.75. One frame moves the value by 0.05, which is the
    // tolerance.
    Step(15);
    EXPECT_NEAR(SpineX(), 0.75f, 0.05f) << "half-way through the half-second cross-fade to a blend at 1.5";
    Step(30);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(SpineX(), 1.5f, 1e-4f);

    // The hash addresses the same parameter as the name. At 0.8 the blend is 0.2 of Idle (0) and
    // 0.8 of Walk (1).
    animator->SetFloat(MotionAnimator::StringToHash("Speed"), 0.8f);
    Step();
    EXPECT_NEAR(SpineX(), 0.8f, 1e-4f);
    EXPECT_EQ(animator->MostWeightedClip(0)->Name, "Walk");
    const auto clips = animator->CurrentClipInfo(0);
    // Run has no share at a Speed of 0.8, so it is not listed at all.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_NEAR(clips[0].Weight + clips[1].Weight, 1, 1e-5f);

    // A transition of duration 0 is complete within the step that takes it, so the pose is pure
    // Strut at once.
    animator->SetInteger("WalkType", 3);
    Step();
    EXPECT_FLOAT_EQ(SpineX(), 3);
    animator->SetInteger("WalkType", 0);
    // A planar blend on speed and angle: half-way between standing and turning.
    animator->SetFloat("Speed", 0);
    animator->SetFloat("Angle", 45);
    // One step both leaves Strut, since WalkType is no longer 3, and evaluates the planar blend:
    // half of Idle (0) and half of Turn_Right (7) give 3.5.
    Step();
    EXPECT_EQ(animator->CurrentStateInfo(0).Name, "Steer");
    EXPECT_NEAR(SpineX(), 3.5f, 1e-3f);
    // The point (1, 0) is exactly the position of Walk, so the other two children must drop out.
    animator->SetFloat("Speed", 1);
    animator->SetFloat("Angle", 0);
    Step();
    EXPECT_NEAR(SpineX(), 1, 1e-4f);
}

TEST_F(Animating3D, BlendsNestByAWholeNumberAndLetAnyStateTransitionsGoFirst) {
    Character(R"xml(
        <MotionController>
          <parameters>
            <MotionParameter name="Speed"/><MotionParameter name="WalkType" type="Int"/>
            <MotionParameter name="Wave" type="Trigger"/>
          </parameters>
          <layers><MotionLayer>
            <states>
              <MotionState name="Walk">
                <blend parameter="WalkType"><children>
                  <MotionBlendChild threshold="0">
                    <tree parameter="Speed"><children>
                      <MotionBlendChild clip="Idle" threshold="0"/><MotionBlendChild clip="Walk" threshold="1"/>
                    </children></tree>
                  </MotionBlendChild>
                  <MotionBlendChild clip="Strut" threshold="1"/>
                </children></blend>
              </MotionState>
              <MotionState name="Sit" clip="Sit"/>
              <MotionState name="Wave" clip="Wave"/>
            </states>
            <transitions>
              <MotionTransition from="Walk" to="Sit" when="Wave" duration="0"/>
              <MotionTransition to="Wave" when="Wave" duration="0"/>
            </transitions>
          </MotionLayer></layers>
        </MotionController>)xml");
    // WalkType 0 hands over to the inner tree, where Speed mixes Idle and Walk: 0.5 gives 0.5.
    // WalkType 1 plays Strut whatever the Speed, and 6, beyond the last threshold, stays on Strut
    // as well.
    const struct {
        int walkType;
        float speed, spine;
    } cases[]{{0, 0, 0}, {0, 0.5f, 0.5f}, {0, 1, 1}, {1, 0.5f, 3}, {6, 0, 3}};
    for (const auto& [walkType, speed, spine] : cases) {
        animator->SetInteger("WalkType", walkType);
        animator->SetFloat("Speed", speed);
        Step();
        EXPECT_NEAR(SpineX(), spine, 1e-4f) << walkType << " " << speed;
    }
    // Both transitions wait for this trigger, and the one to Sit is listed first. The one without
    // a from still wins.
    animator->SetTrigger("Wave");
    Step();
    EXPECT_EQ(animator->CurrentStateInfo(0).Name, "Wave");
}

TEST_F(Animating3D, TriggersAndFlagsLeadInAndExitTimesLeadBack) {
    Character();
    Step();
    animator->SetTrigger("Wave");
    // A trigger reads as a set flag until a transition uses it up.
    EXPECT_TRUE(animator->GetBool("Wave"));
    Step();
    const MotionStateInfo wave = animator->CurrentStateInfo(0);
    EXPECT_EQ(wave.Name, "Wave");
    // The length is that of the clip and is not shortened by the state's speed of 2.
    EXPECT_FLOAT_EQ(wave.Length, 1);
    EXPECT_FLOAT_EQ(wave.Speed, 2);
    EXPECT_FALSE(animator->GetBool("Wave")) << "the transition takes the trigger";
    EXPECT_FLOAT_EQ(SpineX(), 4);
    // 29 frames at double speed are 0.97 s of the 1 s clip, just short of the exit time of 1. The
    // two frames after that carry it past the end.
    Step(29);
    EXPECT_EQ(animator->CurrentStateInfo(0).Name, "Wave");
    Step(2);
    EXPECT_EQ(animator->CurrentStateInfo(0).Name, "Idle") << "a playing of 1 s at speed 2 ends after half a second";

    // One flag moves both layers in the same step: Base goes to Sit and Upper to Point.
    animator->SetBool("Sitting", true);
    Step();
    // Still the 5 of Sit, although Point holds the spine at 6: the mask keeps that curve out.
    EXPECT_FLOAT_EQ(SpineX(), 5);
    EXPECT_FLOAT_EQ(ChestX(), 2) << "the upper layer moves only below the chest, at half weight";
    // At full weight the chest takes the whole 4 of Point instead of half of it.
    animator->SetLayerWeight(animator->LayerIndex("Upper"), 1);
    Step();
    EXPECT_FLOAT_EQ(ChestX(), 4);
    // Brings back only the Base layer. Upper stays in Point, which is why the chest is not checked
    // here.
    animator->SetBool("Sitting", false);
    Step();
    EXPECT_FLOAT_EQ(SpineX(), 0);
}

TEST_F(Animating3D, TheCastsControllerPlaysItsClipsByNameAndBodyAnimationsByTheirFlags) {
    // Built by hand rather than through Character, since the shipped controller needs its own
    // clips. The animator field is still set, because SpineX reads it.
    const Ref<SceneObject> rig = MotionRig::Make("Cast");
    const Ref<MotionLibrary> library = rig->AddComponent<MotionLibrary>();
    float x = 0;
    for (const char* clip : {"Idle", "Walk_Slow", "Walk", "Run", "Turn_Left", "Turn_Right", "Talk_1", "Talk_2",
                             "Listen", "Nod", "Shake", "Point", "Sit", "Pick_Up"}) {
        // The clips are numbered in list order, so Walk_Slow is 1, Walk is 2, Turn_Right is 5 and
        // Talk_1 is 6. A change of the order changes the numbers expected below.
        library->Add(Marker(clip, x++));
    }
    animator = rig->AddComponent<MotionAnimator>(
        [](MotionAnimator& added) { added.SetController(Resources::Load<MotionController>("Animators/Character")); });
    animator->SetFloat("Speed", 1.1f);
    Step();
    EXPECT_NEAR(SpineX(), 1.5f, 1e-4f) << "half-way between a slow walk and a walk";
    animator->SetFloat("Speed", 0);
    animator->SetFloat("Angle", 90);
    Step();
    // The heaviest clip is checked by name, so the test does not depend on the exact weights of
    // the blend.
    EXPECT_EQ(animator->MostWeightedClip(0)->Name, "Turn_Right");

    // The flag says which talk to play and the trigger sets it off. The flag is set first, so both
    // are there when the step evaluates the transitions.
    animator->SetBool("Talk_1", true);
    animator->SetTrigger("Talk");
    Step();
    EXPECT_EQ(animator->NextStateInfo(0).Name, "Talk_1");
    // The fade to Talk_1 takes time, unlike the cuts in Walker, and 20 more frames are enough for
    // it to end in a pure 6.
    Step(20);
    EXPECT_FLOAT_EQ(SpineX(), 6);
    animator->SetBool("Talk_1", false);
    Step(20);
    EXPECT_EQ(animator->CurrentStateInfo(0).Name, "Locomotion");
}

TEST_F(Animating3D, DampsFloatsPerParameterAndStopsWithTime) {
    Character();
    const int speed = MotionAnimator::StringToHash("Speed");
    float previous = 0;
    // No Step runs in this loop: damping goes by the delta passed in, not by the clock. Two
    // parameters with different damping times run side by side to show that neither disturbs the
    // other.
    for (int frame = 0; frame < 60; ++frame) {
        animator->SetFloat(speed, 1, 0.15f, 1.0f / 60);
        animator->SetFloat("Angle", -90, 0.5f, 1.0f / 60);
        // Damping must approach the target from one side, without falling back on the way.
        EXPECT_GE(animator->GetFloat(speed), previous);
        previous = animator->GetFloat(speed);
        // The first call may cover only a small part of the way, or the value would not be damped
        // at all.
        if (frame == 0) EXPECT_LT(previous, 0.1f);
    }
    EXPECT_NEAR(animator->GetFloat(speed), 1, 0.01f);
    EXPECT_GT(animator->GetFloat("Angle"), -90 + 1) << "a slower damping is still on its way";
    animator->SetFloat("Angle", 10, 0, 1.0f / 60);
    EXPECT_NEAR(animator->GetFloat("Angle"), 10, 0.01f) << "no damping time is next to no damping";

    // With the clock stopped, transitions are still chosen but no time passes in them. The 30
    // frames below would otherwise finish the half-second fade.
    Time::SetScale(0);
    animator->SetFloat("Speed", 2);
    Step(30);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->NextStateInfo(0).Name, "Locomotion");
    EXPECT_FLOAT_EQ(animator->NextStateInfo(0).NormalizedTime, 0) << "a stopped clock stops the animator";
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo(0).NormalizedTime, 0);
    // The scale is set through a static call and not on the fixture, so it is put back here.
    Time::SetScale(1);
}

TEST_F(Animating3D, WarnsOnceOfUnknownParametersAndReportsWhatTheControllerLacks) {
    Character(R"xml(
        <MotionController name="Broken">
          <parameters><MotionParameter name="Speed"/><MotionParameter name="Level" type="Int"/></parameters>
          <layers><MotionLayer>
            <states><MotionState name="Idle" clip="Idle"/><MotionState name="Lost" clip="Wlak"/></states>
            <transitions>
              <MotionTransition from="Idle" to="Lost" when="Sped > 1"/>
              <MotionTransition from="Idle" to="Nowhere" when="Speed > 1"/>
              <MotionTransition from="Idle" to="Lost" when="Speed = 1"/>
              <MotionTransition from="Idle" to="Lost"/>
            </transitions>
          </MotionLayer></layers>
        </MotionController>)xml");
    // These faults are logged while the controller is set up, before any Step. In turn: a clip the
    // library lacks, an unknown parameter, an unknown state, a condition with an operator that
    // does not exist, and a transition that nothing could ever set off.
    EXPECT_EQ(log.Take("'Wlak'"), 1);
    EXPECT_EQ(log.Take("'Sped'"), 1);
    EXPECT_EQ(log.Take("'Nowhere'"), 1);
    EXPECT_EQ(log.Take("'Speed = 1'"), 1);
    EXPECT_EQ(log.Take("neither a condition nor an exit time"), 1);

    // Three rounds of the same wrong calls must leave one message per fault, as a game would
    // repeat them each frame.
    for (int time = 0; time < 3; ++time) {
        animator->SetFloat("Nope", 1);
        // Level exists but is an Int, and Speed below exists but is no trigger. Both get a message
        // that names the kind that was asked for.
        animator->SetFloat("Level", 1);
        animator->SetTrigger("Speed");
        // A value that is not a number is refused and the parameter keeps its 0, so it cannot
        // spread through the blend into the bones.
        animator->SetFloat("Speed", std::nanf(""));
        Step();
    }
    EXPECT_EQ(log.Take("was given nan for 'Speed'"), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_EQ(log.Take("no parameter 'Nope'"), 1);
    EXPECT_EQ(log.Take("no float parameter 'Level'"), 1);
    EXPECT_EQ(log.Take("no trigger parameter 'Speed'"), 1);
    // The messages taken above are gone from the log, so an empty list means that no further
    // warning was given.
    EXPECT_TRUE(log.Texts(LogKind::Warning).empty());
    // The transition with neither condition nor exit time must never fire, or the state would be
    // Lost by now.
    EXPECT_EQ(animator->CurrentStateInfo(0).Name, "Idle");
}

/// Takes the animation's travel instead of letting the animator move the object.
struct Mover final : Component, IAnimatorMove {
    static void Describe(TypeBuilder<Mover>& type) { type.Base<Component>(); }
    // Called in place of the animator's own move, so the object stays put unless this component
    // moves it. The travel of a frame is added up for the test to read.
    void OnAnimatorMove() override { travelled += GetComponent<MotionAnimator>()->DeltaPosition(); }
    Vector3 travelled{0};
};

TEST_F(Animating3D, RootMotionMovesTheObjectOrReachesTheCallbackInstead) {
    RegisterTypes<Mover>();
    // The hips go 2 forward along z in 1 s and start over, with a rotation that stays at identity,
    // so all travel is straight ahead.
    const auto stride = Clip("Stride", 1, true,
                             {Line("Hips", MotionChannel::Position, {0, 1, 0, 0}, {0, 1, 2, 0}, 1),
                              Line("Hips", MotionChannel::Rotation, {0, 0, 0, 1}, {0, 0, 0, 1}, 1)});
    constexpr const char* striding = R"xml(
        <MotionController><layers><MotionLayer><states><MotionState name="Stride" clip="Stride"/></states>
        </MotionLayer></layers></MotionController>)xml";
    // Looks the hips up anew on each call, so it gives the pose of the moment.
    const auto hips = [&] { return animator->Object().Find("Hips")->GetTransform().LocalPosition(); };

    const Ref<SceneObject> walker = Character(striding, {stride});
    // Half a second is half of the stride: the hips are 1 ahead of an object that has not moved.
    Step(30);
    EXPECT_NEAR(hips().z, 1, 0.05f) << "without root motion the hips walk off";
    EXPECT_EQ(walker->GetTransform().Position(), Vector3(0));

    animator->SetApplyRootMotion(true);
    // A turn of 90 degrees about y makes the object's forward the world's x axis.
    walker->GetTransform().SetEulerAngles({0, 90, 0});
    // These 60 frames start in the middle of the clip and run over its loop point. The travel must
    // add up to 2 all the same: 1 up to the end and 1 after the restart.
    Step(60);
    EXPECT_NEAR(walker->GetTransform().Position().x, 2, 0.05f) << "a turned walker travels along its own forward";
    // What the object travels is taken out of the hips, or the body would run ahead of its object
    // at double the distance.
    EXPECT_NEAR(hips().z, 0, 1e-4f);

    const Ref<Mover> mover = walker->AddComponent<Mover>();
    const Vector3 before = walker->GetTransform().Position();
    // Half a second gives 1 along x, so DeltaPosition is already turned into world space.
    Step(30);
    EXPECT_EQ(walker->GetTransform().Position(), before);
    EXPECT_NEAR(mover->travelled.x, 1, 0.05f);
    EXPECT_NEAR(hips().z, 0, 1e-4f);
}

/// Looks at a point and reaches for another with the right hand, in the animator's IK pass.
struct Reacher final : Component, IAnimatorIK {
    static void Describe(TypeBuilder<Reacher>& type) { type.Base<Component>(); }
    // Keeps the layer index of each call, which shows which layers have an IK pass. The look goal
    // is renewed here because it lasts for one evaluation.
    void OnAnimatorIK(int layer) override {
        layers.push_back(layer);
        const Ref<MotionAnimator> animator = GetComponent<MotionAnimator>();
        animator->SetLookAtWeight(1, 0, 1, 1, clamp);
        animator->SetLookAtPosition(look);
    }
    std::vector<int> layers;
    Vector3 look{0};
    // Narrows how far the look may turn: 0 leaves it free, and 0.75 leaves a quarter of 180
    // degrees, which is 45.
    float clamp = 0;
};

TEST_F(Animating3D, LookAtTurnsTheHeadAndEyesAndHandGoalsMoveTheArm) {
    RegisterTypes<Reacher>();
    const Ref<SceneObject> rig = Character();
    const Ref<Reacher> reacher = rig->AddComponent<Reacher>();
    const Ref<Transform> head = animator->BoneTransform(HumanBone::Head);
    const Ref<Transform> eye = animator->BoneTransform(HumanBone::LeftEye);
    const Ref<Transform> spine = animator->BoneTransform(HumanBone::Spine);
    ASSERT_TRUE(head && eye && spine);
    EXPECT_EQ(head->Object().Name(), "Head");
    // The rig has no jaw, and a bone that is missing comes back as an empty reference.
    EXPECT_FALSE(animator->BoneTransform(HumanBone::Jaw));

    const Ref<Transform> otherEye = animator->BoneTransform(HumanBone::RightEye);
    reacher->look = head->Position() + Vector3(1, 0.3f, 1);
    Step();
    EXPECT_EQ(reacher->layers, std::vector{0}) << "only the layer with an IK pass";
    // Head and eyes aim from different places: the head from the midpoint of both eyes, each eye
    // from its own position. Measuring both from one point would exceed the half degree allowed.
    const Vector3 between = (eye->Position() + otherEye->Position()) * 0.5f;
    EXPECT_LT(DegreesBetween(head->Rotation() * Vector3(0, 0, 1), reacher->look - between), 0.5f);
    EXPECT_LT(DegreesBetween(eye->Rotation() * Vector3(0, 0, 1), reacher->look - eye->Position()), 0.5f);
    EXPECT_EQ(spine->LocalRotation(), Quaternion(1, 0, 0, 0)) << "a body weight of 0 keeps the body";

    // The point is 90 degrees to the side, so the clamp of 45 decides the result and not the goal.
    reacher->look = head->Position() + Vector3(-1, 0, 0);
    reacher->clamp = 0.75f;
    Step();
    EXPECT_NEAR(DegreesBetween(head->Rotation() * Vector3(0, 0, 1), Vector3(0, 0, 1)), 45, 1)
        << "a clamp of 0.75 lets the head turn a quarter of the half turn";

    // Without this the callback would go on setting look goals, and the last check could not find
    // the head straight again.
    reacher->SetEnabled(false);
    const Ref<Transform> hand = animator->BoneTransform(HumanBone::RightHand);
    const Ref<Transform> shoulder = animator->BoneTransform(HumanBone::RightUpperArm);
    // Taken before any hand goal is set, to compare with after the goals have lapsed.
    const Vector3 rest = hand->Position();
    const Vector3 goal = shoulder->Position() + Vector3(-0.2f, -0.25f, 0.3f);
    // Set between frames, as late update does: it holds for the next evaluation only.
    animator->SetIKPosition(IKGoal::RightHand, goal);
    animator->SetIKPositionWeight(IKGoal::RightHand, 1);
    animator->SetIKRotation(IKGoal::RightHand, glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0)));
    animator->SetIKRotationWeight(IKGoal::RightHand, 1);
    Step();
    EXPECT_LT(glm::distance(hand->Position(), goal), 1e-3f);
    // The forearm keeps its 0.25: the arm reaches the goal by bending and not by stretching.
    EXPECT_NEAR(glm::distance(hand->Position(), animator->BoneTransform(HumanBone::RightLowerArm)->Position()), 0.25f,
                1e-4f);
    // The goal rotation of 90 degrees about x carries the hand's y axis onto the world's z axis.
    EXPECT_LT(DegreesBetween(hand->Rotation() * Vector3(0, 1, 0), Vector3(0, 0, 1)), 0.5f);
    EXPECT_LT(glm::distance(animator->BoneTransform(HumanBone::LeftHand)->Position(),
                            head->Position() + Vector3(0.75f, -0.2f, 0)),
              1e-4f)
        << "the other hand stays";
    // No goal is set for this step, so the plain pose of the clip must come back for hand and
    // head.
    Step();
    EXPECT_LT(glm::distance(hand->Position(), rest), 1e-4f) << "goals are cleared after they were applied";
    EXPECT_FLOAT_EQ(DegreesBetween(head->Rotation() * Vector3(0, 0, 1), Vector3(0, 0, 1)), 0);
}

/// Writes the spine in late update, as eye and jaw passes write their bones.
struct LateWriter final : Component {
    static void Describe(TypeBuilder<LateWriter>& type) { type.Base<Component>(); }
    // Runs before the animator evaluates in the same frame, so it sees what the last late update
    // left. If the pose were written before update, this would read the 0 of the clip.
    void OnUpdate() override { seenInUpdate = Object().Find("Hips/Spine")->GetTransform().LocalPosition().x; }
    // Runs after the animator has written the pose, so the 9 replaces the clip's 0 for the rest of
    // the frame.
    void OnLateUpdate() override { Object().Find("Hips/Spine")->GetTransform().SetLocalPosition({9, 0.1f, 0}); }
    // Starts at a value that neither the clip (0) nor the late update (9) writes, so an update
    // that never ran would show.
    float seenInUpdate = -1;
};

TEST_F(Animating3D, BonesWrittenInLateUpdateHoldForTheFrameAndBlendShapeCurvesSetWeights) {
    RegisterTypes<LateWriter>();
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // The shape has one offset for each of the three vertices.
    mesh->AddBlendShape({"Blink_Left", std::vector<Vector3>(3, Vector3(0, 0.1f, 0)), {}});
    MotionCurve closing =
        Line("Hips/Spine/Chest/Neck/Head/Face", MotionChannel::BlendShape, {0, 0, 0, 0}, {100, 0, 0, 0}, 1);
    // The path of the curve leads to the object and this name picks the shape on its mesh.
    closing.BlendShape = "Blink_Left";
    // Named Idle to take the place of the stock clip in the starting state, so no parameter is
    // needed to play it. The spine is held at 0 to differ from the 9 of LateWriter.
    const auto blink = Clip("Idle", 1, true, {closing, Hold("Hips/Spine", MotionChannel::Position, {0, 0.1f, 0, 0})});
    const Ref<SceneObject> rig = Character(Walker, {blink});
    // The face is made after the animator got its controller, so the curve has to find its target
    // later than that.
    const Ref<SceneObject> face = SceneObject::Create("Face", rig->Find("Hips/Spine/Chest/Neck/Head"));
    const Ref<SkinnedMeshRenderer> skin = face->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    const Ref<LateWriter> writer = rig->AddComponent<LateWriter>();

    // 30 frames are half of the 1 s curve from 0 to 100, so the weight is about 50.
    Step(30);
    EXPECT_NEAR(skin->GetBlendShapeWeight(0), 50, 1);
    EXPECT_FLOAT_EQ(SpineX(), 9);
    EXPECT_FLOAT_EQ(writer->seenInUpdate, 9) << "what late update wrote is what the frame drew";
    writer->SetEnabled(false);
    Step();
    EXPECT_FLOAT_EQ(SpineX(), 0) << "the next evaluation writes the pose again";
}

}  // namespace
}  // namespace Praxim
