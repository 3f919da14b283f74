/*
 * Tests how a character's face, gaze, mouth and hands react to calls, dialog events and audio.
 * Components are put on scene objects, frames are stepped by hand, and the results are read back
 * as blend shape weights, look targets and log messages. FaceTest and LipSyncTest use small meshes
 * made in code, so exact weights can be worked out, while CastFace loads a real character model
 * and skips its tests when that is not there. Fixtures step at least one frame before most checks,
 * and the lengths of the steps are chosen against the lengths of tones, fades and waits, so
 * changing one number usually means changing others.
 */
#include "engine/animation/MotionAnimator.h"
#include "engine/animation/MotionController.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/world/Mesh3D.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "framework/characters/face/AudioLipSync.h"
#include "framework/characters/face/CharacterAnimations.h"
#include "framework/characters/face/CharacterHandsControllerIK.h"
#include "framework/characters/face/Expressions.h"
#include "framework/characters/face/EyeAndHeadGaze.h"
#include "framework/characters/face/HeadController.h"
#include "framework/characters/face/LipSync.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/model/Timeline.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/events/bus/EventBus.h"
#include "framework/scene/audio/AudioManager.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/TestMedia.h"

namespace Praxim {
namespace {

using Mode = Expression::BlendMode;

// The place of a name in the list becomes the index of its blend shape. Each shape gets three zero
// offsets, one for each vertex of the triangle, because the tests read weights and never look at
// moved vertices.
std::shared_ptr<Mesh3D> FaceMesh(std::vector<std::string> shapes) {
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    for (std::string& shape : shapes) mesh->AddBlendShape({std::move(shape), std::vector<Vector3>(3), {}});
    return mesh;
}

// The default curve climbs from 0 to 1 at half its time and falls back to 0 at the end, so an
// expression played along it starts and finishes with the shape at rest.
Expression Make(std::string name, Mode mode, std::vector<int> indices, float duration = 1,
                std::string_view curve = "0 0, 0.5 1, 1 0") {
    Expression expression;
    expression.SetExpressionName(std::move(name));
    expression.SetMode(mode);
    expression.SetDuration(duration);
    expression.BlendShapes().push_back({std::move(indices), Curve::Parse(curve), 1});
    return expression;
}

/// A face of two meshes: the face with the shapes Smile, Frown, Blink and Aa, and brows that have only Blink and Smile,
/// in another order.
class FaceTest : public FrameworkTest {
protected:
    // Subclasses call this first and then change what it built. No frame is stepped here, so a
    // test can still add components or replace the expressions before the first update.
    void SetUp() override {
        FrameworkTest::SetUp();
        object = SceneObject::Create("Vera");
        face = SceneObject::Create("Face", object)->AddComponent<SkinnedMeshRenderer>();
        face->SetSharedMesh(FaceMesh({"Smile", "Frown", "Blink", "Aa"}));
        brows = SceneObject::Create("Brows", object)->AddComponent<SkinnedMeshRenderer>();
        brows->SetSharedMesh(FaceMesh({"Blink", "Smile"}));
        // The indices given to Make count in the order of the face, the first mesh: 2 is Blink
        // there, while Blink is 0 on the brows. Index 3 does not exist on the brows at all, so the
        // brows must be matched by shape name.
        expressions = object->AddComponent<Expressions>([&](Expressions& added) {
            added.meshes = {face, brows};
            // Idle, Grin and Happy all use shape 0, so that their shares meet on Smile. Happy
            // alone also moves Frown, which lets a test read its share by itself.
            added.expressions = {Make("Idle", Mode::PermanentBlend, {0}), Make("Grin", Mode::PermanentBlend, {0}),
                                 Make("Happy", Mode::PermanentBlend, {0, 1}), Make("Aa", Mode::Viseme, {3}),
                                 Make("Blink", Mode::Random, {2}, 0.2f)};
            // With the duration of 0.2 s, these waits put 2.2 to 6.2 s between the starts of two
            // blinks.
            added.expressions.back().SetMinWait(2);
            added.expressions.back().SetMaxWait(6);
        });
    }

    // Looks the index up by name on the mesh that is asked, so one name reads the right shape on
    // both: Smile is 0 on the face and 1 on the brows.
    float Weight(const Ref<SkinnedMeshRenderer>& mesh, std::string_view shape) const {
        return mesh->GetBlendShapeWeight(mesh->SharedMesh()->BlendShapeIndex(shape));
    }

    Ref<SceneObject> object;
    Ref<SkinnedMeshRenderer> face, brows;
    Ref<Expressions> expressions;
};

// Shares on one shape are added and scaled by 100: 0.5 and 0.3 give 80, and stopping the first
// leaves 30. A version that kept just the last weight written would show 30 and then 0.
TEST_F(FaceTest, ExpressionsOnOneBlendShapeEachKeepTheirShareOnEveryMesh) {
    Step();
    // The names are written in another case than in the setup on purpose, since the lookup ignores
    // case.
    Expression& idle = *expressions->GetExpression("idle");
    Expression& grin = *expressions->GetExpression("GRIN");
    idle.SetExpressionWeight(0.5f, expressions->meshes);
    grin.SetExpressionWeight(0.3f, expressions->meshes);
    EXPECT_FLOAT_EQ(Weight(face, "Smile"), 80);
    EXPECT_FLOAT_EQ(Weight(brows, "Smile"), 80) << "the brows' own index of the name";
    idle.Stop(expressions->meshes);
    EXPECT_FLOAT_EQ(Weight(face, "Smile"), 30);
    EXPECT_FLOAT_EQ(Weight(brows, "Smile"), 30);

    // Minimum levels are offsets that follow the latest value, kept unclamped.
    expressions->SetBlendShapeMinimumLevel("Blink", 5);
    // The same level is set twice to show that it replaces the earlier one: the weight stays 5 and
    // does not become 10.
    expressions->SetBlendShapeMinimumLevel("Blink", 5);
    EXPECT_FLOAT_EQ(Weight(face, "Blink"), 5);
    EXPECT_FLOAT_EQ(Weight(brows, "Blink"), 5);
    // Going from 5 to -15 has to take the old offset out first; adding alone would end at -10.
    expressions->SetBlendShapeMinimumLevel("Blink", -15);
    EXPECT_FLOAT_EQ(Weight(face, "Blink"), -15);
    expressions->SetBlendShapeMinimumLevel("Blink", 0);
    EXPECT_FLOAT_EQ(Weight(face, "Blink"), 0);

    // Case may differ but the rest of the name may not: "aa viseme" does not find "Aa". The
    // message names the scene object that holds the component.
    expressions->SetVisemeWeight("aa viseme", 1);
    EXPECT_EQ(log.Take("Couldn't find expression aa viseme on character Vera"), 1);
    expressions->SetVisemeWeight("", 1);
    EXPECT_EQ(log.Take("Requested null or empty viseme name"), 1);
    expressions->SetVisemeWeight("AA", 0.25f);
    EXPECT_FLOAT_EQ(Weight(face, "Aa"), 25);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Weight(face, "Aa"), 25) << "frames leave a viseme to lip sync";

    expressions->Run("Nod", 1, 1);
    EXPECT_EQ(log.Take("Couldn't find expression Nod on character Vera"), 1);
}

// Expressions fade towards a target over the given duration, each on its own share. Happy and Idle
// are started in the same frame with equal targets and durations, so their shares must stay equal
// although Happy moves two shapes and Idle one.
TEST_F(FaceTest, PermanentBlendsFadeAtThePaceOfTheirDurationAndStopAtZero) {
    Step();
    // A blend duration of 0 jumps to the target rather than making weights that are not numbers.
    expressions->Run("Grin", 1, 0);
    // One frame is enough here, because a duration of 0 leaves nothing to fade.
    Step();
    EXPECT_NEAR(Weight(face, "Smile"), 100, 0.01);
    // Two blend shapes fade as fast as one.
    expressions->Run("Happy", 0.5f, 0.5f);
    expressions->Run("Idle", 0.5f, 0.5f);
    StepSeconds(0.5);
    // Frown is moved by Happy alone, so its weight is Happy's share and can be compared with the
    // share Idle has on Smile.
    EXPECT_NEAR(Weight(face, "Frown"), expressions->GetExpression("Idle")->Share(0), 0.01);
    // The target is 50, so after the half second of the blend the fade must be more than halfway
    // there. It need not have arrived, which is why the full value is checked two seconds later.
    EXPECT_GT(Weight(face, "Frown"), 25);
    StepSeconds(2);
    EXPECT_NEAR(Weight(face, "Frown"), 50, 0.1);
    // Grin still holds 100 from before, and Happy and Idle add 50 each.
    EXPECT_NEAR(Weight(face, "Smile"), 200, 0.2) << "the shares add up, unclamped";
    expressions->StopPermanentBlend("Happy");
    expressions->StopPermanentBlend("Grin");
    expressions->StopPermanentBlend("Idle");
    StepSeconds(3);
    // A stopped blend keeps running until its share has faded out, and only then clears this flag.
    EXPECT_FALSE(expressions->GetExpression("Happy")->Running);
    EXPECT_NEAR(Weight(face, "Smile"), 0, 0.01);
    EXPECT_NEAR(Weight(face, "Frown"), 0, 0.01);
}

// Steps forty seconds' worth of frames at sixty a second and notes the time of each closing. At
// the longest spacing of 6.2 s, starts near 0, 6.2, 12.4, 18.6, 24.8, 31 and 37.2 still fit, so
// asking for six leaves room.
TEST_F(FaceTest, ARandomExpressionRepeatsAfterItsDurationAndARandomWait) {
    std::vector<double> starts;
    bool closed = false;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Step();
        // The weight rises from 0 and returns to 0 in each blink, so passing this threshold
        // upwards happens once per blink. Remembering the last frame's state keeps the further
        // frames of the same blink from counting as starts.
        const bool now = Weight(face, "Blink") > 1;
        if (now && !closed) starts.push_back(Time::SinceSceneLoad());
        closed = now;
    }
    ASSERT_GE(starts.size(), 6u);
    EXPECT_LT(starts.front(), 0.1) << "it fires in the first frames";
    for (size_t i = 1; i < starts.size(); ++i) {
        // The margin of 0.04 s is a little more than two frames, since a start is seen only at the
        // frame in which the weight has passed the threshold.
        EXPECT_GE(starts[i] - starts[i - 1], 2.2 - 0.04);
        EXPECT_LE(starts[i] - starts[i - 1], 6.2 + 0.04);
    }
}

// Idle is driven through its BlendTarget: 0 as soon as another expression is played, 1 again when
// none is left. The target changes at once and the weight follows over frames, so the checks on
// the target need no step after a call.
TEST_F(FaceTest, TheIdleLookReturnsOnceNoExpressionPlays) {
    const Ref<CharacterAnimations> animations =
        object->AddComponent<CharacterAnimations>([](CharacterAnimations& added) { added.enableTwitching = false; });
    Step();
    Expression& idle = *expressions->GetExpression("Idle");
    EXPECT_FLOAT_EQ(idle.BlendTarget, 1);

    animations->PlayFacialAnimation("Happy", 0, 2, 0.5f);
    EXPECT_FLOAT_EQ(idle.BlendTarget, 0);
    StepSeconds(1);
    EXPECT_GT(Weight(face, "Frown"), 90);
    // Together with the second before, 2.1 s have gone by, just past the 2 s that Happy was given.
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(idle.BlendTarget, 1);
    EXPECT_TRUE(animations->ActiveExpressions().empty());

    // An expression without a duration lingers until the line after the next node's start, which fades it; once
    // that line's own expression ends, the idle look comes back.
    animations->PlayFacialAnimation("Grin", 0, 0, 0.5f);
    // Three seconds would have ended an expression with a short duration. Grin was given 0, which
    // here means no set end.
    StepSeconds(3);
    EXPECT_FLOAT_EQ(expressions->GetExpression("Grin")->BlendTarget, 1);
    // The event alone does not fade Grin; it makes the next call to PlayFacialAnimation do so.
    // Both steps are needed, in this order.
    EventBus::Publish<DialogEvent::NodeProcessing>(std::make_shared<DialogNode>());
    animations->PlayFacialAnimation("Happy", 0, 1, 0.5f);
    EXPECT_FLOAT_EQ(expressions->GetExpression("Grin")->BlendTarget, 0);
    EXPECT_TRUE(animations->LingeringExpressions().empty());
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(idle.BlendTarget, 1) << "the faded expression no longer holds the idle look back";
    // By now Grin's own time-out would have passed as well, so this shows that a leftover timer
    // does not disturb the idle look.
    StepSeconds(10);
    EXPECT_FLOAT_EQ(idle.BlendTarget, 1);

    // Without a next line it ends by itself after the time-out.
    animations->PlayFacialAnimation("Grin", 0, 0, 0.5f);
    // The two steps bracket the time-out: at 9.5 s Grin still holds, at 10.1 s it has ended.
    StepSeconds(9.5);
    EXPECT_FLOAT_EQ(idle.BlendTarget, 0);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(idle.BlendTarget, 1);
    EXPECT_FLOAT_EQ(expressions->GetExpression("Grin")->BlendTarget, 0);

    // The dialog's facial items reach it through the character's dialog side.
    const Ref<Character> character =
        object->AddComponent<Character>([](Character& added) { added.SetArchetype("Visitor"); });
    // The dialog side finds the CharacterAnimations on the same scene object, so the expression
    // shows up in the list of the component added at the top of this test.
    CharacterInDialog::Of(character)->PlayFacialAnimation("Happy", 0, 1, 1);
    EXPECT_EQ(animations->ActiveExpressions(), std::vector<std::string>{"Happy"});
}

// The match is exact, unlike the lookup of expressions by name: "happy" in lower case gives None.
// Idle is the name of an expression on the face but not a feeling, so it gives None too.
TEST(FacialExpressionNames, AreTheFourFeelingsOrNone) {
    EXPECT_EQ(FacialExpressionOf("Angry"), FacialExpression::Angry);
    EXPECT_EQ(FacialExpressionOf("Happy"), FacialExpression::Happy);
    EXPECT_EQ(FacialExpressionOf("Sad"), FacialExpression::Sad);
    EXPECT_EQ(FacialExpressionOf("Surprised"), FacialExpression::Surprised);
    EXPECT_EQ(FacialExpressionOf("happy"), FacialExpression::None);
    EXPECT_EQ(FacialExpressionOf("Idle"), FacialExpression::None);
}

/// Half a second of a tone at an amplitude of 0.4, then as long of silence.
std::string Tone(int hertz) {
    // In the ffmpeg expression, lt(t,0.5) is 1 during the first half second and 0 after it, which
    // mutes the rest of the one-second clip. The comma is escaped because a bare one would end the
    // filter; the second backslash is for C++.
    return RenderMedia(fmt::format("-f lavfi -i aevalsrc=0.4*sin({}*2*PI*t)*lt(t\\,0.5):d=1:s=44100", hertz), ".wav");
}

// A face whose expressions are all visemes, so no idle look or blink adds to the weights. The
// small mesh has no shapes of its own for them: Oh moves Smile and Rr moves Frown, and the tests
// read those names.
class LipSyncTest : public FaceTest {
protected:
    void SetUp() override {
        FaceTest::SetUp();
        // Replaces the list made by FaceTest::SetUp and so must come after it, and before the
        // first frame is stepped at the end of this method.
        expressions->expressions = {Make("Aa", Mode::Viseme, {3}), Make("Oh", Mode::Viseme, {0}),
                                    Make("Rr", Mode::Viseme, {1})};
        lipSync = object->AddComponent<LipSync>([](LipSync& added) {
            added.lipDriver = LipSync::LipDriver::Expressions;
            added.vismes = {"Aa", "Oh"};
            added.sibilantVisme = "Rr";
        });
        source = Add<AudioSource>("Voice");
        Step();
    }

    // Only changes the clip and plays it. Lip sync is not told, so a test must call StartLipsync
    // itself, or leave it out to see what an unannounced clip does.
    void Say(int hertz) {
        source->SetClip(AudioClip::FromBytes(Tone(hertz)));
        source->Play();
    }

    Ref<LipSync> lipSync;
    Ref<AudioSource> source;
};

TEST_F(LipSyncTest, ANewMouthShapeAtEachRiseOfTheVoiceAndAHissingOneForSibilants) {
    // Each call adds a value and returns the mean of the latest five. The values 2 to 10 average
    // to 6; with 12 added the 2 drops out, and 4, 6, 8, 10 and 12 give 40 / 5 = 8, where a mean of
    // all six would be 7.
    EXPECT_FLOAT_EQ(lipSync->Average(2), 2);
    EXPECT_FLOAT_EQ(lipSync->Average(4), 3);
    EXPECT_FLOAT_EQ(lipSync->Average(6), 4);
    EXPECT_FLOAT_EQ(lipSync->Average(8), 5);
    EXPECT_FLOAT_EQ(lipSync->Average(10), 6);
    EXPECT_FLOAT_EQ(lipSync->Average(12), 8) << "the last five";

    Say(1000);
    lipSync->StartLipsync(source);
    StepSeconds(0.1);
    ASSERT_TRUE(lipSync->IsAudioPlaying());
    // Either of the two vowel shapes may be chosen, so the test keeps whichever came and checks
    // that one.
    const std::string shape = lipSync->CurrentViseme();
    ASSERT_FALSE(shape.empty());
    EXPECT_GT(Weight(face, shape == "Aa" ? "Aa" : "Smile"), 100) << "open as loud as the voice";
    // Twenty frames are a third of a second, which with the tenth before stays inside the half
    // second of tone. More frames would run into the silence.
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        EXPECT_EQ(lipSync->CurrentViseme(), shape) << "a steady voice keeps its mouth shape";
    }
    // This passes the end of the one-second clip, so the source has stopped and not merely gone
    // quiet.
    StepSeconds(0.7);
    EXPECT_FALSE(lipSync->IsAudioPlaying());
    EXPECT_NEAR(Weight(face, "Aa"), 0, 0.1) << "the mouth closes when the voice ends";
    EXPECT_NEAR(Weight(face, "Smile"), 0, 0.1);

    // A hiss between 5.6 and 7.5 kHz shows the sibilant shape, which holds a tenth of a second after it.
    Say(6500);
    lipSync->StartLipsync(source);
    StepSeconds(0.1);
    // The pitch decides here: 6500 Hz lies inside the band of the hiss, whereas the 1000 Hz used
    // above lies below it and gave a vowel shape.
    EXPECT_EQ(lipSync->CurrentViseme(), "Rr");
    EXPECT_GT(Weight(face, "Frown"), 0);

    // Another clip on the source, with nobody saying that the speaker changed, stops the mouth.
    Say(1000);
    Step(2);
    EXPECT_FALSE(lipSync->IsAudioPlaying());
    EXPECT_NEAR(Weight(face, "Frown"), 0, 0.1);
}

// Lip sync takes the dialog's audio source when the event names the character on its own object,
// and drops it when somebody else talks. The speaker is set anew before each case that must clear
// the source, so that an empty source proves the clearing.
TEST_F(LipSyncTest, InADialogOnlyTheSpeakerFollowsTheDialogVoice) {
    const Ref<Character> character =
        object->AddComponent<Character>([](Character& added) { added.SetArchetype("Visitor"); });
    // Bo has a Character but no lip sync; he is needed only as a speaker who is not Vera.
    const Ref<Character> other =
        SceneObject::Create("Bo")->AddComponent<Character>([](Character& added) { added.SetArchetype("Driver"); });
    AudioManager& audio = AudioManager::Self();
    const auto participants = std::make_shared<std::vector<Ref<DialogCharacter>>>();
    EventBus::Publish<DialogEvent::NpcBeganTalking>(nullptr, CharacterInDialog::Of(character), participants);
    EXPECT_EQ(lipSync->CurrentAudioSource(), &audio.GetDialogAudioSource());
    EventBus::Publish<DialogEvent::NpcBeganTalking>(nullptr, CharacterInDialog::Of(other), participants);
    EXPECT_FALSE(lipSync->CurrentAudioSource());
    EventBus::Publish<DialogEvent::NpcBeganTalking>(nullptr, CharacterInDialog::Of(character), participants);
    EventBus::Publish<DialogEvent::PlayerBeganTalking>(nullptr, nullptr, participants);
    EXPECT_FALSE(lipSync->CurrentAudioSource()) << "an NPC is still while the player speaks";

    // The thoughts of a reflection move no mouth, not even the speaker's.
    DialogParser& parser = Add<DialogManager>("Dialogs")->Parser();
    // An ordinary node goes through the parser first, to show that a running dialog does not
    // itself stop the mouth. The event published afterwards is the same in both cases; only the
    // tag on the processed node differs.
    parser.ProcessFor(std::make_shared<DialogNode>());
    EventBus::Publish<DialogEvent::NpcBeganTalking>(nullptr, CharacterInDialog::Of(character), participants);
    EXPECT_TRUE(lipSync->CurrentAudioSource());
    const auto thought = std::make_shared<DialogNode>();
    thought->Tags.push_back({"reflection_node"});
    parser.ProcessFor(thought);
    EventBus::Publish<DialogEvent::NpcBeganTalking>(nullptr, CharacterInDialog::Of(character), participants);
    EXPECT_FALSE(lipSync->CurrentAudioSource());
}

// Each driver needs something else on the object: a jaw transform for the bone, an Expressions
// component for the blend shapes. Vera has Expressions but no jaw, and Plain has neither, so each
// mistake is reported exactly once.
TEST_F(FaceTest, LipSyncWithoutWhatItsDriverNeedsSaysSo) {
    object->AddComponent<LipSync>([](LipSync& added) { added.lipDriver = LipSync::LipDriver::JawBoneOnly; });
    const Ref<SceneObject> plain = SceneObject::Create("Plain");
    plain->AddComponent<LipSync>(
        [](LipSync& added) { added.lipDriver = LipSync::LipDriver::Expressions, added.vismes = {"Aa", ""}; });
    Step();
    EXPECT_EQ(log.Take("Bone based lipsync requires a head bone assigned as jaw transform!"), 1);
    EXPECT_EQ(log.Take("Blendshape lipsync requires an Expressions component!"), 1);
    EXPECT_EQ(log.Take("Empty Visme on: Plain"), 1);
}

/// One of the cast, made a character, with its animator, in front of a camera.
class CastFace : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Skipping inside SetUp keeps the test body from running, so the tests may use the picker,
        // character and face without checking that they were set.
        if (!Resources::FindFile("Models/Characters/Picker", std::vector<std::string>{".glb"})) {
            GTEST_SKIP() << "The cast's models are not among the resources";
        }
        const Ref<SceneObject> camera = SceneObject::Create("Camera");
        // The tag goes with the lookup through Camera::Main(), from which a later test takes the
        // point that the character should look at.
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        camera->GetTransform().SetPosition({0, 1.6f, 3});
        picker = Instantiate(Markup::LoadTemplate("Models/Characters/Picker"));
        picker->AddComponent<MotionAnimator>([](MotionAnimator& added) {
            added.SetController(Resources::Load<MotionController>("Animators/Character"));
        });
        character = picker->AddComponent<Character>([](Character& added) { added.SetArchetype("Picker"); });
        face = picker->Find("Face")->GetComponent<SkinnedMeshRenderer>();
    }

    // Reads the face mesh alone, not the brows or the eyes, which carry shapes of their own.
    float Weight(std::string_view shape) const {
        return face->GetBlendShapeWeight(face->SharedMesh()->BlendShapeIndex(shape));
    }

    Ref<SceneObject> picker;
    Ref<Character> character;
    Ref<SkinnedMeshRenderer> face;
};

// The fixture adds only an animator and a Character, yet the head controller, expressions and lip
// sync must be there, so this also guards how a character gets its parts.
TEST_F(CastFace, EveryCharacterBlinksLooksAroundAndTalks) {
    const Ref<HeadController> head = picker->GetComponent<HeadController>();
    ASSERT_TRUE(head);
    ASSERT_TRUE(picker->GetComponent<CharacterAnimations>());
    EXPECT_EQ(picker->GetComponent<Expressions>()->meshes.size(), 3u) << "the face, the brows and the eyes";
    float closed = 0;
    std::vector<Vector3> looks;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        // A blink lasts a few frames, so the highest weight over the eight seconds is kept instead
        // of a sample at one moment.
        closed = std::max(closed, Weight("Blink_Left"));
        // Takes one look target each second, eight in all. Glances come at random, so the test
        // asks only that one of them differs from the first.
        if (frame % 60 == 0) looks.push_back(head->LookTarget());
    }
    EXPECT_GT(closed, 90) << "it blinked";
    EXPECT_NEAR(Weight("Idle"), 70, 1) << "with a relaxed look";
    EXPECT_GT(head->AnimatedBlend(), 0.9f);
    EXPECT_GT(std::ranges::count_if(looks, [&](Vector3 look) { return look != looks.front(); }), 0)
        << "it glanced about";
    // The eyelids follow the gaze: looking straight ahead they stay a little low.
    EXPECT_FLOAT_EQ(head->EyelidMinimum(head->head->Position() + Vector3(0, 0, 10)), 5);

    const Ref<AudioSource> voice = Add<AudioSource>("Voice");
    voice->SetClip(AudioClip::FromBytes(Tone(800)));
    voice->Play();
    picker->GetComponent<LipSync>()->StartLipsync(voice);
    StepSeconds(0.2);
    const std::string viseme = picker->GetComponent<LipSync>()->CurrentViseme();
    ASSERT_FALSE(viseme.empty());
    // The name of the viseme is used directly as the name of a blend shape, which works because
    // the two agree on this model.
    EXPECT_GT(Weight(viseme), 10) << viseme;
}

// Small angles share one level: 5 degrees up and 5 degrees down both give 5. Looking 30 degrees up
// lifts the lids to -15, and 30 degrees down lowers them to 20.
TEST_F(FaceTest, TheEyelidsFollowTheAngleOfTheGaze) {
    HeadController& head = *Add<HeadController>("Head");
    for (const auto& [degrees, minimum] :
         {std::pair(30.0f, -15.0f), std::pair(-30.0f, 20.0f), std::pair(5.0f, 5.0f), std::pair(-5.0f, 5.0f)}) {
        // The height is worked back from the angle with the controller's own focusDistance, so the
        // test holds for any value of it. With a distance of 10, for example, 30 degrees would be
        // about 5.77 up.
        const float height = std::tan(glm::radians(degrees)) * head.focusDistance;
        EXPECT_NEAR(head.EyelidMinimum({0, height, 10}), minimum, 1e-3f) << degrees;
    }
}

// The second argument of LookAt marks a seeded look, which gives way to recent looks; an unseeded
// one takes effect at once.
TEST_F(CastFace, TheHeadLooksWhereItIsAskedAndHandsFadeOntoTheirTargets) {
    const Ref<HeadController> head = picker->GetComponent<HeadController>();
    Step();
    head->LookAt({1, 1.5f, 2}, false, 0.25f);
    EXPECT_EQ(head->LookTarget(), Vector3(1, 1.5f, 2));
    // Any look holds off a seeded one for a second or three.
    head->LookAt({-1, 1.5f, 2}, true, 0.25f);
    EXPECT_EQ(head->LookTarget(), Vector3(1, 1.5f, 2));
    // Waits out the longest hold, so that the next seeded look is accepted.
    StepSeconds(3);
    head->LookAt({-1, 1.5f, 2}, true, 0.25f);
    const Vector3 seeded = head->LookTarget();
    EXPECT_NEAR(seeded.x, -1, 1e-5f);
    head->LookAt({3, 1.5f, 2}, true, 0.25f);
    EXPECT_EQ(head->LookTarget(), seeded) << "a second seeded look within a second does nothing";
    StepSeconds(1);
    // LookTarget changes with the call, while LookingAt moves towards it over the following
    // frames; a second is enough to arrive.
    EXPECT_NEAR(glm::distance(head->LookingAt(), seeded), 0, 0.05f);

    head->LookAround(false);
    StepSeconds(2);
    EXPECT_LT(head->AnimatedBlend(), 0.1f) << "the head is left to the animation";

    const Ref<SceneObject> phone = SceneObject::Create("Phone", picker);
    const Ref<CharacterHandsControllerIK> hands =
        picker->AddComponent<CharacterHandsControllerIK>([&](CharacterHandsControllerIK& added) {
            added.rightHandObject = &phone->GetTransform();
            added.objectInHand = phone;
        });
    // The weight grows by about 1 a second, so half a second gives 0.5. The margin of 0.03 is a
    // little under two frames.
    hands->ikEnabled = true;
    StepSeconds(0.5);
    EXPECT_NEAR(hands->weightPosition, 0.5f, 0.03f);
    EXPECT_TRUE(phone->ActiveSelf());
    hands->ikEnabled = false;
    // The weight falls at the same pace: 0.3 s leaves about 0.2, so the phone must still be
    // visible. After 0.25 s more the fall is complete, and the weight must be exactly 0 before the
    // phone is hidden.
    StepSeconds(0.3);
    EXPECT_TRUE(phone->ActiveSelf());
    StepSeconds(0.25);
    EXPECT_EQ(hands->weightPosition, 0);
    EXPECT_FALSE(phone->ActiveSelf()) << "hidden once the hands have let go";
}

TEST_F(CastFace, DialogLinesSteerTheGazeTheMouthAndTheHands) {
    const Ref<HeadController> head = picker->GetComponent<HeadController>();
    const Ref<EyeAndHeadGaze> gaze = picker->GetComponent<EyeAndHeadGaze>();
    ASSERT_TRUE(gaze);
    const Ref<CharacterHandsControllerIK> hands = picker->AddComponent<CharacterHandsControllerIK>();
    const Ref<AudioLipSync> mouth = picker->AddComponent<AudioLipSync>();
    Step();
    EXPECT_FALSE(gaze->IsActive()) << "out of the way until a line asks";
    const Vector3 camera = Camera::Main()->GetTransform().Position();
    // Starts an item by hand, with no timeline to run or end it. The item is destroyed when the
    // lambda returns, so whatever lasts for its Duration has to be kept by the components it set
    // going.
    const auto line = [&](std::string target, float duration = 0) {
        TimelineItemSetLookAt item;
        item.NPC = CharacterInDialog::Of(character);
        item.Target = std::move(target);
        item.Duration = duration;
        item.OnStart();
    };

    line("Camera", 2);
    EXPECT_EQ(log.Take("NPC looks at camera"), 1);
    StepSeconds(1);
    EXPECT_EQ(head->LookTarget(), camera);
    // With the second before, 2.5 s have passed, which is beyond the 2 s given to the line.
    StepSeconds(1.5);
    EXPECT_FALSE(gaze->IsLookingAtPlayer()) << "about again after the line's time";
    line("Nervous");
    EXPECT_FLOAT_EQ(gaze->lookAtPlayerRatio, 0.1f);
    EXPECT_FLOAT_EQ(gaze->nervousness, 10);
    EXPECT_FLOAT_EQ(gaze->headWeight, 1);
    line("Confident", 1);
    EXPECT_TRUE(gaze->IsLookingAtPlayer());
    EXPECT_FLOAT_EQ(gaze->lookAtPlayerRatio, 1);
    // The line's own second is long over. The target is still the camera because a ratio of 1
    // turns every later glance to the player.
    StepSeconds(3);
    EXPECT_EQ(head->LookTarget(), camera) << "every glance of a confident character is at the player";
    EventBus::Publish<DialogEvent::End>(nullptr, nullptr, nullptr);
    EXPECT_FALSE(gaze->IsActive()) << "the dialog's end leaves the head to itself";

    line("LipsyncLow");
    EXPECT_FLOAT_EQ(mouth->smallMouthTrigger, 0.0011f);
    EXPECT_FLOAT_EQ(mouth->rangeOfMotion, 40);
    EXPECT_FLOAT_EQ(mouth->audioUpdateDelay, 0.04f);
    line("LipsyncHigh");
    EXPECT_FLOAT_EQ(mouth->mediumMouthTrigger, 0.00095f);
    // The delay is left over from LipsyncLow, so this check depends on that line having run first.
    EXPECT_FLOAT_EQ(mouth->audioUpdateDelay, 0.04f) << "only the low setting changes the delay";
    line("PhoneCall");
    EXPECT_TRUE(hands->ikEnabled);
    line("PhoneHangup");
    EXPECT_FALSE(hands->ikEnabled);
    line("camera");
    // The earlier message was taken out of the log when it was checked, so a count of 0 here means
    // that the lower-case name logged nothing new.
    EXPECT_EQ(log.Take("NPC looks at camera"), 0) << "targets are named exactly";
}

// Openness moves between three steps, 0, 0.5 and 1, depending on how the loudness compares with
// two triggers. The tone keeps its loudness, so the test reaches the widest step by lowering the
// triggers.
TEST_F(CastFace, AnAudioDrivenMouthOpensInStepsWithTheVoice) {
    const Ref<AudioLipSync> mouth = picker->AddComponent<AudioLipSync>();
    const Ref<LipSync> lipSync = picker->GetComponent<LipSync>();
    lipSync->lipDriver = LipSync::LipDriver::LipSyncComponent;
    Step();
    const Ref<AudioSource> voice = Add<AudioSource>("Voice");
    voice->SetClip(AudioClip::FromBytes(Tone(800)));
    voice->Play();
    lipSync->StartLipsync(voice);
    StepSeconds(0.2);
    EXPECT_NEAR(mouth->Openness(), 0.5f, 0.01) << "between the two triggers, a little";
    mouth->SetLevels(0.0001f, 0.0005f, 70, 0);
    // The voice has now played for 0.4 s and the tone ends at 0.5 s, so there is no room for a
    // longer wait.
    StepSeconds(0.2);
    EXPECT_NEAR(mouth->Openness(), 1, 0.01) << "above both, wide";
    // Wide is the range of motion on the open viseme, scaled as the face scales it.
    EXPECT_NEAR(Weight("AA Viseme"),
                70 * picker->GetComponent<Expressions>()->GetExpression("AA Viseme")->BlendShapes()[0].blendAmount,
                0.5);
    // At 0.9 s the clip is still playing its silent half, so the mouth closes because the voice is
    // quiet and not because the source stopped.
    StepSeconds(0.5);
    EXPECT_NEAR(mouth->Openness(), 0, 0.01) << "closed in the silence after";
    EXPECT_NEAR(Weight("AA Viseme"), 0, 1);
}

}  // namespace
}  // namespace Praxim
