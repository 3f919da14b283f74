/*
 * Checks how character rigs turn their eyes and heads to a target, draw a walk style, and pass
 * looks and voices on to other components. The gaze tests build the picker's model, place a mark
 * at a known angle from its eye, step until the gaze has settled, and measure the angle left
 * between an axis of the eye and the mark. They skip themselves if the model is not among the
 * resources, while the other tests work on bare objects.
 */
#include <set>

#include "engine/animation/MotionAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/markup/Markup.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/characters/face/AudioLipSync.h"
#include "framework/characters/face/HeadController.h"
#include "framework/characters/face/LipSync.h"
#include "framework/characters/rig/FuseCharacterSetup.h"
#include "framework/characters/rig/RocketBoxCharacterSetup.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

// Neither vector may be zero, since normalising divides by the length. The clamp is needed because
// rounding can push the product slightly past 1 for parallel vectors, and acos would then return
// NaN.
float DegreesBetween(Vector3 a, Vector3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

struct Rigs : FrameworkTest {
    /// The picker of the cast with the cast's animator and a head rig, standing at the origin facing +z.
    Ref<FuseCharacterSetup> Picker(bool newCharacterSystem = false, float turnWeight = 0.5f) {
        // The animator is added before the rig and on the same object, where Eye() looks for it to
        // find the bone.
        const Ref<SceneObject> picker = Instantiate(Markup::LoadTemplate("Models/Characters/Picker"));
        picker->AddComponent<MotionAnimator>([](MotionAnimator& added) {
            added.SetController(Resources::Load<MotionController>("Animators/Character"));
        });
        return picker->AddComponent<FuseCharacterSetup>([&](FuseCharacterSetup& rig) {
            rig.newCharacterSystem = newCharacterSystem;
            rig.turnWeight_n = turnWeight;
        });
    }

    static Ref<Transform> Eye(const FuseCharacterSetup& rig) {
        return rig.GetComponent<MotionAnimator>()->BoneTransform(HumanBone::LeftEye);
    }

    /// A mark at head height, two metres ahead and turned by the angle to the side.
    Ref<Transform> Mark(const FuseCharacterSetup& rig, float degrees) {
        // Measured from where the eye is now, so the rig has to be posed and in its final place
        // first. An angle of 0 lies straight along +z, and 10 degrees gives an offset of about
        // (0.35, 0, 1.97).
        const Vector3 eye = Eye(rig)->Position();
        const Ref<SceneObject> mark = SceneObject::Create("Mark");
        mark->GetTransform().SetPosition(
            eye + 2.0f * Vector3(std::sin(glm::radians(degrees)), 0, std::cos(glm::radians(degrees))));
        return &mark->GetTransform();
    }
};

TEST_F(Rigs, ARandomWalkStyleIsNeverTheSecondStroll) {
    // Six styles can be drawn. If they are equally likely, the chance that 200 draws miss one of
    // them is far below one in a million million, so the exact count is a stable check.
    std::set<WalkType> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(SceneObject::Create("Walker")->AddComponent<RocketBoxCharacterSetup>()->walkType);
    EXPECT_EQ(drawn.size(), 6u);
    EXPECT_FALSE(drawn.contains(WalkType::WalkStroll2));
    EXPECT_FALSE(drawn.contains(WalkType::WalkRandom));
    // A style that was chosen stays.
    const Ref<RocketBoxCharacterSetup> stroller =
        SceneObject::Create("Stroller")->AddComponent<RocketBoxCharacterSetup>([](RocketBoxCharacterSetup& rig) {
            // Set in the initialiser, so the choice is there before the rig would draw one. This
            // also shows that the second stroll is only kept out of the draw and not forbidden.
            rig.walkType = WalkType::WalkStroll2;
        });
    EXPECT_EQ(stroller->walkType, WalkType::WalkStroll2);
}

TEST_F(Rigs, EyesFollowATargetNearTheMiddleOfTheirViewAndLetOneFurtherOutGo) {
    if (!Resources::FindFile("Models/Characters/Picker", std::vector<std::string>{".glb"})) {
        GTEST_SKIP() << "The cast's models are not among the resources";
    }
    const Ref<FuseCharacterSetup> rig = Picker();
    // Lets the animation pose the bones first, because the mark is placed relative to the eye.
    Step(10);
    const Ref<Transform> eye = Eye(*rig);
    const Ref<Transform> near = Mark(*rig, 10);
    rig->StartLookAt(near);
    Step(60);
    // On these models the eye looks along its local +z, which is turned into world space and
    // compared with the direction to the mark.
    EXPECT_LT(DegreesBetween(eye->Rotation() * Vector3(0, 0, 1), near->Position() - eye->Position()), 2);

    // 25 degrees out from a head that stays ahead, past the cutoff of 20: where the animation points them.
    const Ref<FuseCharacterSetup> still = Picker(false, 0);
    // Moved aside from the first picker before the mark is placed. The turn weight of 0 keeps the
    // head ahead, so it cannot bring the mark back within the eyes' reach.
    still->GetTransform().SetPosition({3, 0, 0});
    Step(10);
    const Ref<Transform> far = Mark(*still, 25);
    still->StartLookAt(far);
    Step(60);
    const Ref<Transform> otherEye = Eye(*still);
    // Eyes left to the animation stay about 25 degrees off; the limit of 20 leaves 5 for their own
    // movement. Following the mark would bring this close to 0.
    EXPECT_GT(DegreesBetween(otherEye->Rotation() * Vector3(0, 0, 1), far->Position() - otherEye->Position()), 20);
}

TEST_F(Rigs, EyesOfTheNewerModelsLookAtTheTargetAlongTheirTurnedAxisAndNotUp) {
    if (!Resources::FindFile("Models/Characters/Picker", std::vector<std::string>{".glb"})) {
        GTEST_SKIP() << "The cast's models are not among the resources";
    }
    const Ref<FuseCharacterSetup> rig = Picker(true);
    Step(10);
    const Ref<Transform> eye = Eye(*rig);
    const Ref<Transform> mark = Mark(*rig, 5);
    rig->StartLookAt(mark);
    Step(60);
    const Vector3 towards = mark->Position() - eye->Position();
    EXPECT_LT(DegreesBetween(eye->Rotation() * Vector3(-1, 0, 0), towards), 2);
    // The gaze alone would allow the eye to be rolled about its axis. A mix-up of axes would put
    // this near 90 degrees, so the margin of 10 is ample.
    EXPECT_LT(DegreesBetween(eye->Rotation() * Vector3(0, 1, 0), Vector3(0, 1, 0)), 10);
}

TEST_F(Rigs, TheBaseRigHandsLooksToTheHeadAndVoicesToTheMouth) {
    const Ref<SceneObject> object = SceneObject::Create("Npc");
    const Ref<HeadController> head = object->AddComponent<HeadController>();
    object->AddComponent<AudioLipSync>();
    const Ref<LipSync> mouth = object->AddComponent<LipSync>();
    const Ref<CharacterSetup> rig = object->AddComponent<CharacterSetup>();
    rig->OverrideLookAt(Vector3(1, 1.6f, 2));
    EXPECT_TRUE(rig->LookOverride());
    EXPECT_EQ(head->LookTarget(), Vector3(1, 1.6f, 2));
    // The plain target is set while the override is in force. Once the override is dropped, the
    // head has to return to this one and not stay on the overridden point.
    rig->SetLookAt(Vector3(-1, 1.6f, 2));
    rig->OverrideLookAt(false);
    EXPECT_FALSE(rig->LookOverride());
    EXPECT_EQ(head->LookTarget(), Vector3(-1, 1.6f, 2));

    const Ref<AudioSource> voice = object->AddComponent<AudioSource>();
    rig->StartLipsync(nullptr);
    EXPECT_FALSE(mouth->CurrentAudioSource());
    rig->StartLipsync(voice);
    EXPECT_EQ(mouth->CurrentAudioSource(), voice);
}

TEST_F(Rigs, AlignedMovesWithoutAnAgentSaySoAndAForgottenTargetIsForgottenWhole) {
    const Ref<FuseCharacterSetup> rig = SceneObject::Create("Alone")->AddComponent<FuseCharacterSetup>();
    const Ref<SceneObject> place = SceneObject::Create("Place");
    // One call for each overload, by transform and by position with direction. Each reports the
    // missing agent once, which makes the two messages counted below.
    rig->MoveToNavigationTargetAndAlign(place->GetTransform());
    rig->MoveToNavigationTargetAndAlign(Vector3(1, 0, 0), Vector3(0, 0, 1));
    EXPECT_EQ(log.Take("No NavmeshAgent!"), 2);
    // A target that the rig no longer looks at is not turned to either.
    rig->StartLookAt(&place->GetTransform());
    rig->StopLookAt();
    EXPECT_FALSE(rig->CurrentLookAtTransform());
    EXPECT_TRUE(Scenes::Find("Alone_DesiredDir"));
    rig->Object().Destroy();
    // The rig keeps a helper object named after its owner. It has to disappear with the rig, and a
    // frame is allowed to pass for the destruction before it is looked up again.
    Step();
    EXPECT_FALSE(Scenes::Find("Alone_DesiredDir"));
}

}  // namespace
}  // namespace Praxim
