/*
 * Measures the cost of stepping the engine with 48 animated humanoids in it. Skeleton lays out the
 * bones, Swing makes synthetic clips for them, and Locomotion builds the controller that picks and
 * blends those clips by name. Animate48 puts these together into characters before timing starts,
 * then in each timed pass feeds new parameters to the animators and steps the engine once. The
 * clip names, the parameter names and the bone paths are plain strings that have to match between
 * these functions.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/animation/MotionAnimator.h"
#include "engine/animation/MotionLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

/// A bone of the humanoid: its parent among those before it, and where it sits on it.
struct BoneSpec {
    HumanBone bone;
    HumanBone parent;
    Vector3 offset;
};

// Lists 42 bones: eight along the middle and 17 for each side. Hips is left out because it is the
// root and has no parent here. A parent must come before its children, since Animate48 creates the
// objects in this order and looks up each parent among those already made.
std::vector<BoneSpec> Skeleton() {
    using enum HumanBone;
    std::vector<BoneSpec> bones{{Spine, Hips, {0, 0.1f, 0}},
                                {Chest, Spine, {0, 0.15f, 0}},
                                {UpperChest, Chest, {0, 0.15f, 0}},
                                {Neck, UpperChest, {0, 0.15f, 0}},
                                {Head, Neck, {0, 0.1f, 0}},
                                {Jaw, Head, {0, 0, 0.05f}},
                                {LeftEye, Head, {0.03f, 0.06f, 0.08f}},
                                {RightEye, Head, {-0.03f, 0.06f, 0.08f}}};
    for (const bool left : {true, false}) {
        // Left lies towards positive x, and the right side is the same layout with x mirrored.
        const float side = left ? 1 : -1;
        const auto pick = [&](HumanBone l, HumanBone r) { return left ? l : r; };
        bones.push_back({pick(LeftShoulder, RightShoulder), UpperChest, {0.05f * side, 0.1f, 0}});
        bones.push_back({pick(LeftUpperArm, RightUpperArm), pick(LeftShoulder, RightShoulder), {0.12f * side, 0, 0}});
        bones.push_back({pick(LeftLowerArm, RightLowerArm), pick(LeftUpperArm, RightUpperArm), {0.28f * side, 0, 0}});
        bones.push_back({pick(LeftHand, RightHand), pick(LeftLowerArm, RightLowerArm), {0.25f * side, 0, 0}});
        // Each finger is a chain of three joints, the first on the hand and the others on the
        // joint before.
        for (const HumanBone finger :
             {pick(LeftThumbProximal, RightThumbProximal), pick(LeftIndexProximal, RightIndexProximal),
              pick(LeftMiddleProximal, RightMiddleProximal)}) {
            HumanBone parent = pick(LeftHand, RightHand);
            for (int joint = 0; joint < 3; ++joint) {
                // Adding 0, 1 or 2 to the proximal bone relies on the three joints of a finger
                // being consecutive values of HumanBone.
                const auto bone = static_cast<HumanBone>(static_cast<int>(finger) + joint);
                bones.push_back({bone, parent, {0.03f * side, 0, 0}});
                parent = bone;
            }
        }
        bones.push_back({pick(LeftUpperLeg, RightUpperLeg), Hips, {0.1f * side, -0.05f, 0}});
        bones.push_back({pick(LeftLowerLeg, RightLowerLeg), pick(LeftUpperLeg, RightUpperLeg), {0, -0.42f, 0}});
        bones.push_back({pick(LeftFoot, RightFoot), pick(LeftLowerLeg, RightLowerLeg), {0, -0.42f, 0}});
        bones.push_back({pick(LeftToes, RightToes), pick(LeftFoot, RightFoot), {0, -0.05f, 0.12f}});
    }
    return bones;
}

// Builds the path from Hips down to the bone by walking up the parents and putting each name in
// front, so Chest gives Hips, Spine and Chest joined by slashes. The bone must be Hips or be
// listed in the skeleton, because the result of the search is used without a check.
std::string PathOf(HumanBone bone, const std::vector<BoneSpec>& skeleton) {
    std::string path(HumanBoneName(bone));
    for (HumanBone at = bone; at != HumanBone::Hips;) {
        at = std::ranges::find(skeleton, at, &BoneSpec::bone)->parent;
        path = std::string(HumanBoneName(at)) + "/" + path;
    }
    return path;
}

/// A second of motion at 30 keys: every bone swings on its own phase, and the hips travel forward.
std::shared_ptr<MotionClip> Swing(std::string name, float amplitude, float travel,
                                  const std::vector<BoneSpec>& skeleton) {
    auto clip = std::make_shared<MotionClip>(MotionClip{std::move(name), 1, true, {}});
    std::vector<float> times;
    // Both ends are included, which makes 31 keys from 0 to 1.
    for (int key = 0; key <= 30; ++key) times.push_back(key / 30.0f);
    MotionCurve hips{.Path = "Hips", .Channel = MotionChannel::Position, .Times = times};
    // 12.566 is about four pi, so the hips bob twice and end at the height they began, between
    // 0.93 and 0.97. Only z differs at the end: with a travel of 1.4 it runs from 0 to 1.4. A
    // position needs three numbers, and the fourth is left at 0.
    for (const float t : times) hips.Values.emplace_back(0, 0.95f + 0.02f * std::sin(t * 12.566f), travel * t, 0);
    clip->Curves.push_back(std::move(hips));
    int phase = 0;
    // The skeleton does not list Hips, so it is added here to get a rotation curve too.
    std::vector<HumanBone> bones{HumanBone::Hips};
    for (const BoneSpec& entry : skeleton) bones.push_back(entry.bone);
    for (const HumanBone bone : bones) {
        MotionCurve curve{.Path = PathOf(bone, skeleton), .Channel = MotionChannel::Rotation, .Times = times};
        for (const float t : times) {
            // 6.283 is about two pi, one full swing in the clip, so the last key meets the first.
            // The phase shifts each bone by one radian from the one before: with an amplitude of
            // 0.2, Hips starts at 0 and Spine at 0.2 * sin(1), about 0.17 radians.
            const Quaternion q =
                glm::angleAxis(amplitude * std::sin(t * 6.283f + static_cast<float>(phase)), Vector3(1, 0, 0));
            curve.Values.emplace_back(q.x, q.y, q.z, q.w);
        }
        clip->Curves.push_back(std::move(curve));
        ++phase;
    }
    return clip;
}

// Builds a controller with two layers. The base layer moves between Idle and a blend steered by
// Speed and Angle, and the Talk layer, at weight 0.6 and masked to UpperChest, switches on the
// Talking flag.
std::shared_ptr<MotionController> Locomotion() {
    const auto child = [](const char* clip, Vector2 at) { return MotionBlendChild{.Clip = clip, .Position = at}; };
    // Each child sits at the Speed and Angle where its clip belongs: Walk at (1, 0), Turn_Left at
    // (0, -1). Animate48 aims Speed between 0 and 2 and Angle between -1 and 1, the range these
    // points span.
    auto steer = std::make_shared<MotionBlendTree>(
        MotionBlendTree{.Kind = MotionBlendKind::Planar,
                        .Parameter = "Speed",
                        .ParameterY = "Angle",
                        .Children = {child("Idle", {0, 0}), child("Walk", {1, 0}), child("Run", {2, 0}),
                                     child("Turn_Left", {0, -1}), child("Turn_Right", {0, 1})}});
    // The two thresholds on Speed differ so that a value near them does not flip the state back
    // and forth: at 0.07 the layer stays in whichever state it is in.
    return std::make_shared<MotionController>(
        MotionController{.Name = "Walker",
                         .Parameters = {{"Speed"}, {"Angle"}, {"Talking", MotionParameterType::Bool}},
                         .Layers = {{.Name = "Base",
                                     .IkPass = true,
                                     .States = {{.Name = "Idle", .Clip = "Idle"}, {.Name = "Move", .Blend = steer}},
                                     .Transitions = {{.From = "Idle", .To = "Move", .When = "Speed > 0.1"},
                                                     {.From = "Move", .To = "Idle", .When = "Speed < 0.05"}}},
                                    {.Name = "Talk",
                                     .Weight = 0.6f,
                                     .Mask = {"UpperChest"},
                                     .States = {{.Name = "Quiet"}, {.Name = "Talk", .Clip = "Talk_1"}},
                                     .Transitions = {{.From = "Quiet", .To = "Talk", .When = "Talking"},
                                                     {.From = "Talk", .To = "Quiet", .When = "!Talking"}}}}});
}

/// Looks at a point that circles the character and reaches for it with the right hand.
class Gazer final : public Component, public IAnimatorIK {
public:
    static void Describe(TypeBuilder<Gazer>& type) { type.Base<Component>(); }
    void OnAnimatorIK(int) override {
        // The point moves on a circle of radius 1 whose centre is 1.5 up and 1 along z from the
        // character. At angle 0 it is at (0, 1.5, 2) from the root, and the hand's goal at (0,
        // 1.1, 1.5). The offset does not turn with the character.
        const Vector3 at = GetTransform().Position() + Vector3(std::sin(angle), 1.5f, 1 + std::cos(angle));
        animator->SetLookAtWeight(1, 0.2f, 0.8f, 1, 0.5f);
        animator->SetLookAtPosition(at);
        animator->SetIKPosition(IKGoal::RightHand, at - Vector3(0, 0.4f, 0.5f));
        animator->SetIKPositionWeight(IKGoal::RightHand, 0.8f);
    }
    // Filled in by the callback given to AddComponent, and used by OnAnimatorIK without a check.
    Ref<MotionAnimator> animator;
    // In radians, written by the benchmark before each step.
    float angle = 0;
};

/// 48 characters, each with its own speed, turn and talk, blended over two layers with the head, eyes and a hand
/// on goals. Nothing is drawn.
void Animate48(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the references to the scene's objects
    // below.
    BenchEngine engine;
    RegisterTypes<Gazer>();
    const std::vector<BoneSpec> skeleton = Skeleton();
    // Clips and controller are made once and handed to all 48 characters as shared pointers. Their
    // names are the ones that Locomotion refers to.
    const std::vector<std::shared_ptr<MotionClip>> clips{
        Swing("Idle", 0.02f, 0, skeleton),         Swing("Walk", 0.2f, 1.4f, skeleton),
        Swing("Run", 0.4f, 3.5f, skeleton),        Swing("Turn_Left", 0.1f, 0.3f, skeleton),
        Swing("Turn_Right", 0.1f, 0.3f, skeleton), Swing("Talk_1", 0.15f, 0, skeleton)};
    const std::shared_ptr<MotionController> controller = Locomotion();

    std::vector<Ref<MotionAnimator>> animators;
    std::vector<Ref<Gazer>> gazers;
    for (int index = 0; index < 48; ++index) {
        const Ref<SceneObject> root = SceneObject::Create("Character" + std::to_string(index));
        // A grid of eight columns and six rows, two units apart: index 13 stands in column 5 of
        // row 1, at (10, 0, 2).
        root->GetTransform().SetPosition({static_cast<float>(index % 8) * 2, 0, static_cast<float>(index / 8) * 2});
        // Indexed by HumanBone, so a child finds its parent directly. Bones that the skeleton does
        // not list keep an empty reference.
        std::vector<Ref<SceneObject>> made(HumanBoneCount);
        made[static_cast<size_t>(HumanBone::Hips)] = SceneObject::Create("Hips", root);
        // The same height that the hips curve of the clips swings around.
        made[static_cast<size_t>(HumanBone::Hips)]->GetTransform().SetLocalPosition({0, 0.95f, 0});
        for (const BoneSpec& bone : skeleton) {
            const Ref<SceneObject> object =
                SceneObject::Create(std::string(HumanBoneName(bone.bone)), made[static_cast<size_t>(bone.parent)]);
            object->GetTransform().SetLocalPosition(bone.offset);
            made[static_cast<size_t>(bone.bone)] = object;
        }
        const Ref<MotionLibrary> library = root->AddComponent<MotionLibrary>();
        for (const auto& clip : clips) library->Add(clip);
        const Ref<MotionAnimator> animator =
            root->AddComponent<MotionAnimator>([&](MotionAnimator& added) { added.SetController(controller); });
        const Ref<Gazer> gazer = root->AddComponent<Gazer>([&](Gazer& added) { added.animator = animator; });
        animators.push_back(animator);
        gazers.push_back(gazer);
    }

    // Hashed once, outside the timed loop.
    const int speed = MotionAnimator::StringToHash("Speed");
    const int angle = MotionAnimator::StringToHash("Angle");
    int frame = 0;
    // Google Benchmark times only this loop, so building the characters is not counted.
    for (auto _ : state) {
        ++frame;
        for (size_t index = 0; index < animators.size(); ++index) {
            // Time advances by a sixtieth of a second each pass, and the index sets the characters
            // one second apart so they do not move in step. In frame 60, character 3 has phase 4,
            // which gives a Speed of 1 + sin(2), about 1.91, an Angle of sin(1.2), about 0.93, and
            // Talking true.
            const float phase = static_cast<float>(frame) / 60 + static_cast<float>(index);
            animators[index]->SetFloat(speed, 1 + std::sin(phase * 0.5f), 0.15f, 1.0f / 60);
            animators[index]->SetFloat(angle, std::sin(phase * 0.3f), 0.4f, 1.0f / 60);
            // The flag flips each time the phase grows by five pi, after about 942 frames, so long
            // runs cover both states of the Talk layer.
            animators[index]->SetBool("Talking", std::sin(phase * 0.2f) > 0);
            gazers[index]->angle = phase;
        }
        // The parameters and gaze angles are set before the step so that it works on this frame's
        // values.
        engine.Step();
    }
}

BENCHMARK(Animate48)->Name("world/animate_48")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Praxim
