/*
 * Runs the real character model with its shipped controller and checks the bones that result. The
 * bones are looked up first, then the Speed parameter takes the character from standing to walking
 * and back, and at last Greeter steers head and hand from the IK callback. Later checks compare
 * with directions and rotations taken earlier, so the order of the steps matters.
 */
#include "engine/animation/MotionAnimator.h"
#include "engine/markup/Markup.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "tests/engine/animation/MotionRig.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using MotionRig::DegreesBetween;

struct CastCharacter : EngineTest {};

/// Looks at a point and reaches for it with the right hand.
struct Greeter final : Component, IAnimatorIK {
    static void Describe(TypeBuilder<Greeter>& type) { type.Base<Component>(); }
    // Goals are set again on every call, because the animator drops them once they are applied.
    // The body weight of 0 leaves the turning to head and eyes.
    void OnAnimatorIK(int) override {
        const Ref<MotionAnimator> animator = GetComponent<MotionAnimator>();
        animator->SetLookAtWeight(1, 0, 1, 1, 0.2f);
        animator->SetLookAtPosition(look);
        animator->SetIKPosition(IKGoal::RightHand, reach);
        animator->SetIKPositionWeight(IKGoal::RightHand, 1);
    }
    Vector3 look{0};
    Vector3 reach{0};
};

TEST_F(CastCharacter, WalksWithItsOwnClipsAndLooksAndReachesWithItsBones) {
    if (!Resources::FindFile("Models/Characters/Picker", std::vector<std::string>{".glb"})) {
        GTEST_SKIP() << "The cast's models are not among the resources";
    }
    RegisterTypes<Greeter>();
    const Ref<SceneObject> picker = Instantiate(Markup::LoadTemplate("Models/Characters/Picker"));
    const Ref<MotionAnimator> animator = picker->AddComponent<MotionAnimator>(
        [](MotionAnimator& added) { added.SetController(Resources::Load<MotionController>("Animators/Character")); });
    // A model that lacks a bone fails here under the bone's name, before the lookups below use the
    // references.
    for (int bone = 0; bone < HumanBoneCount; ++bone) {
        EXPECT_TRUE(animator->BoneTransform(static_cast<HumanBone>(bone)))
            << HumanBoneName(static_cast<HumanBone>(bone));
    }
    const Ref<Transform> knee = animator->BoneTransform(HumanBone::LeftLowerLeg);
    const Ref<Transform> head = animator->BoneTransform(HumanBone::Head);
    // The head's axis that looks ahead, as the model stands before it moves.
    const Vector3 ahead = glm::inverse(head->Rotation()) * Vector3(0, 0, 1);
    // Half a second lets the standing pose settle before it becomes the yardstick for the knee.
    Step(30);
    const Quaternion standing = knee->LocalRotation();
    animator->SetFloat("Speed", 1.4f);
    Step(20);
    EXPECT_EQ(animator->MostWeightedClip(0)->Name, "Walk");
    EXPECT_NEAR(animator->CurrentStateInfo(0).Length, 1.05f, 0.02f);
    std::vector<float> bends;
    // 60 frames are 1 s, nearly one whole round of the 1.05 s walk, so both the bent and the
    // stretched knee are sampled.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        bends.push_back(DegreesBetween(knee->LocalRotation() * Vector3(0, 1, 0), standing * Vector3(0, 1, 0)));
    }
    EXPECT_GT(std::ranges::max(bends) - std::ranges::min(bends), 10) << "the knee bends and stretches as it walks";
    // Root motion was not switched on, so the walk must leave the object exactly where it stood.
    EXPECT_EQ(picker->GetTransform().Position(), Vector3(0));

    const Ref<Greeter> greeter = picker->AddComponent<Greeter>();
    const Ref<Transform> shoulder = animator->BoneTransform(HumanBone::RightUpperArm);
    // The point lies 1 aside and 2 ahead, about 27 degrees off, well inside what the clamp of 0.2
    // leaves free.
    greeter->look = head->Position() + Vector3(-1, 0, 2);
    greeter->reach = shoulder->Position() + Vector3(-0.1f, -0.2f, 0.35f);
    animator->SetFloat("Speed", 0);
    Step(30);
    const Vector3 eyes = (animator->BoneTransform(HumanBone::LeftEye)->Position() +
                          animator->BoneTransform(HumanBone::RightEye)->Position()) *
                         0.5f;
    // The head is aimed from the midpoint of the eyes, not from its own pivot, so the wanted
    // direction is measured from there.
    EXPECT_LT(DegreesBetween(head->Rotation() * ahead, greeter->look - eyes), 1);
    EXPECT_LT(glm::distance(animator->BoneTransform(HumanBone::RightHand)->Position(), greeter->reach), 0.01f);
}

}  // namespace
}  // namespace Praxim
