/*
 * Builds the small skeleton and the clips that animation tests play on it. The skeleton is made
 * from the hips outwards, because a bone needs its parent to exist first. Curves name bones by
 * their path below the root, so the names and nesting made here must agree with the paths used in
 * clips.
 */
#include "tests/engine/animation/MotionRig.h"

#include "engine/scene/Transform.h"

namespace Praxim::MotionRig {

Ref<SceneObject> Make(std::string name, Ref<SceneObject> parent) {
    const Ref<SceneObject> root = SceneObject::Create(std::move(name), std::move(parent));
    // Positions are relative to the parent: the head ends up 1 + 0.1 + 0.2 + 0.25 + 0.1 = 1.65
    // above the root.
    const auto bone = [](const char* boneName, const Ref<SceneObject>& above, Vector3 at) {
        const Ref<SceneObject> made = SceneObject::Create(boneName, above);
        made->GetTransform().SetLocalPosition(at);
        return made;
    };
    const auto hips = bone("Hips", root, {0, 1, 0});
    const auto spine = bone("Spine", hips, {0, 0.1f, 0});
    const auto chest = bone("Chest", spine, {0, 0.2f, 0});
    const auto neck = bone("Neck", chest, {0, 0.25f, 0});
    const auto head = bone("Head", neck, {0, 0.1f, 0});
    bone("LeftEye", head, {0.03f, 0.05f, 0.08f});
    bone("RightEye", head, {-0.03f, 0.05f, 0.08f});
    // The left side lies along +x, so the left hand is at x 0.2 + 0.3 + 0.25 = 0.75 and the right
    // hand at -0.75.
    for (const float side : {1.0f, -1.0f}) {
        const std::string prefix = side > 0 ? "Left" : "Right";
        const auto upper = bone((prefix + "UpperArm").c_str(), chest, {0.2f * side, 0.15f, 0});
        const auto lower = bone((prefix + "LowerArm").c_str(), upper, {0.3f * side, 0, 0});
        bone((prefix + "Hand").c_str(), lower, {0.25f * side, 0, 0});
    }
    return root;
}

MotionCurve Hold(std::string path, MotionChannel channel, Vector4 value) {
    return {.Path = std::move(path), .Channel = channel, .Times = {0}, .Values = {value}};
}

MotionCurve Line(std::string path, MotionChannel channel, Vector4 from, Vector4 to, float seconds) {
    return {.Path = std::move(path), .Channel = channel, .Times = {0, seconds}, .Values = {from, to}};
}

std::shared_ptr<MotionClip> Clip(std::string name, float length, bool loop, std::vector<MotionCurve> curves) {
    return std::make_shared<MotionClip>(MotionClip{std::move(name), length, loop, std::move(curves)});
}

float DegreesBetween(Vector3 a, Vector3 b) {
    // Rounding can push the dot product of equal directions just past 1, where acos gives NaN,
    // hence the clamp. Neither vector may have zero length.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

std::shared_ptr<MotionClip> Marker(std::string name, float x, float length, bool loop) {
    // The y of 0.1 repeats the spine's offset in Make, so the clip departs from the rest pose only
    // in x.
    return Clip(std::move(name), length, loop, {Hold("Hips/Spine", MotionChannel::Position, {x, 0.1f, 0, 0})});
}

}  // namespace Praxim::MotionRig
