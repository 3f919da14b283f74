/*
 * Turns weighted clip curves into values for local transforms and blend shapes. Each curve is
 * bound to a slot, one per object, channel and shape, so clips that move the same thing share it.
 * For each layer the caller runs BeginLayer, Add for its clips and EndLayer, from layer 0 up;
 * Apply then writes the result and clears it for the next frame. Slots, bindings and masks are
 * kept between frames, and a slot's index never changes.
 */
#include "engine/animation/MotionPose.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/scene/Transform.h"
#include "engine/world/SkinnedMeshRenderer.h"

namespace Praxim {
namespace {

// A curve value keeps w last, but the quaternion constructor takes it first.
Quaternion AsRotation(Vector4 value) {
    return {value.w, value.x, value.y, value.z};
}

Vector4 AsValue(Quaternion rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// Heading in degrees: 0 when forward points along +Z, 90 along +X. Tilt does not count, as only
// the ground part of the turned forward is read.
float Yaw(Vector4 rotation) {
    const Vector3 forward = AsRotation(rotation) * Vector3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// The shorter way round, from -180 to 180: going from 170 to -170 is a difference of -340, which
// gives 20.
float YawChange(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

Vector3 Flat(Vector4 position) {
    return {position.x, 0, position.z};
}

}  // namespace

// `sum` and `weight` gather one layer and are zero between layers; `value` and `posed` carry the
// result across layers until Apply. `rest` is read once, when the slot is made.
struct MotionPose::Slot {
    Ref<Transform> transform;
    Ref<SkinnedMeshRenderer> renderer;
    int shape = -1;
    MotionChannel channel = MotionChannel::Position;
    Vector4 rest{0};
    Vector4 sum{0};
    float weight = 0;
    Vector4 value{0};
    bool posed = false;
    bool wasPosed = false;
};

MotionPose::MotionPose(SceneObject& animated, std::string rootBone)
    : animated(animated), rootBone(std::move(rootBone)) {}

MotionPose::~MotionPose() = default;

void MotionPose::BeginLayer() {
    touched.clear();
}

void MotionPose::Add(const std::shared_ptr<MotionClip>& clip, float seconds, float weight, bool holdRoot) {
    if (!clip || weight <= 0) return;
    // Binding may grow `slots` and so move its elements; take references to slots only after it.
    const Binding& binding = Bind(clip);
    for (size_t curve = 0; curve < binding.slots.size(); ++curve) {
        const int index = binding.slots[curve];
        if (index < 0) continue;
        const MotionCurve& keys = clip->Curves[curve];
        Vector4 value = keys.Evaluate(seconds);
        if (holdRoot && (index == binding.rootPosition || index == binding.rootRotation)) value = Held(keys, value);
        Slot& slot = slots[index];
        // A zero weight marks the first touch of the slot in this layer, so each slot enters
        // `touched` once.
        if (slot.weight == 0) {
            touched.push_back(index);
            slot.sum = Vector4(0);
        }
        // A quaternion and its negative are the same rotation, but summed with opposite signs they
        // would cancel out.
        if (slot.channel == MotionChannel::Rotation && glm::dot(slot.sum, value) < 0) value = -value;
        slot.sum += value * weight;
        slot.weight += weight;
    }
}

// Position keeps its height but takes x and z from the first key. For rotation only the heading is
// undone: if it was 10 degrees at first and is 40 now, the value is turned back by 30 and its tilt
// stays.
Vector4 MotionPose::Held(const MotionCurve& curve, Vector4 value) const {
    const Vector4 first = curve.Evaluate(curve.Times.empty() ? 0 : curve.Times.front());
    if (curve.Channel == MotionChannel::Position) return {first.x, value.y, first.z, value.w};
    const Quaternion unturn = glm::angleAxis(glm::radians(-YawChange(Yaw(first), Yaw(value))), Vector3(0, 1, 0));
    return AsValue(unturn * AsRotation(value));
}

void MotionPose::EndLayer(int layer, float weight, const std::vector<std::string>& mask) {
    const std::vector<uint8_t>* inside = mask.empty() ? nullptr : &MaskOf(layer, mask);
    if (layer == 0) weight = 1;
    for (const int index : touched) {
        Slot& slot = slots[index];
        const bool rotation = slot.channel == MotionChannel::Rotation;
        Vector4 value = slot.sum;
        // Weights that add up to less than 1 are filled up with the rest value: at 0.25, three
        // quarters come from `rest`. Otherwise the sum is averaged, so weights of 1 and 0.5 are
        // divided by 1.5.
        if (slot.weight < 1) {
            const Vector4 rest = rotation && glm::dot(value, slot.rest) < 0 ? -slot.rest : slot.rest;
            value += rest * (1 - slot.weight);
        } else {
            value /= slot.weight;
        }
        if (rotation) value = AsValue(glm::normalize(AsRotation(value)));
        // Cleared before the mask can skip the slot, or the sum would leak into the next layer.
        slot.sum = Vector4(0);
        slot.weight = 0;
        if (inside && !(*inside)[index]) continue;

        const Vector4 under = slot.posed ? slot.value : slot.rest;
        if (weight >= 1) {
            slot.value = value;
        } else if (rotation) {
            slot.value =
                AsValue(glm::normalize(glm::slerp(AsRotation(under), AsRotation(value), std::max(0.0f, weight))));
        } else {
            slot.value = LerpUnclamped(under, value, std::max(0.0f, weight));
        }
        slot.posed = true;
    }
    touched.clear();
}

void MotionPose::Apply() {
    for (Slot& slot : slots) {
        // Both flags move on before any skip. A transform slot that loses its clips is therefore
        // written back to rest once, in the next Apply, and then left for other code to move.
        const bool posed = std::exchange(slot.posed, false);
        const bool wasPosed = std::exchange(slot.wasPosed, posed);
        if (!posed && (!wasPosed || slot.channel == MotionChannel::BlendShape)) continue;
        const Vector4 value = posed ? slot.value : slot.rest;
        if (slot.channel == MotionChannel::BlendShape) {
            if (SkinnedMeshRenderer* renderer = slot.renderer.Get()) renderer->SetBlendShapeWeight(slot.shape, value.x);
            continue;
        }
        Transform* transform = slot.transform.Get();
        if (!transform) continue;
        switch (slot.channel) {
            case MotionChannel::Position: transform->SetLocalPosition(Vector3(value)); break;
            case MotionChannel::Rotation: transform->SetLocalRotation(AsRotation(value)); break;
            case MotionChannel::Scale: transform->SetLocalScale(Vector3(value)); break;
            case MotionChannel::BlendShape: break;
        }
    }
}

RootTravel MotionPose::Travel(const std::shared_ptr<MotionClip>& clip, float from, float to, bool wrapped) {
    RootTravel travel;
    if (!clip) return travel;
    const Binding& binding = Bind(clip);
    const auto curveOf = [&](int slot) -> const MotionCurve* {
        if (slot < 0) return nullptr;
        for (size_t curve = 0; curve < binding.slots.size(); ++curve) {
            if (binding.slots[curve] == slot && clip->Curves[curve].Channel == slots[slot].channel) {
                return &clip->Curves[curve];
            }
        }
        return nullptr;
    };
    const float end = clip->Length;
    if (const MotionCurve* position = curveOf(binding.rootPosition)) {
        const auto at = [&](float t) { return Flat(position->Evaluate(t)); };
        // A step from 1.8 to 0.3 in a clip of 2 seconds is counted as 1.8 to 2 plus 0 to 0.3,
        // which leaves out the jump back to the start.
        travel.Position = wrapped ? at(end) - at(from) + at(to) - at(0) : at(to) - at(from);
    }
    if (const MotionCurve* rotation = curveOf(binding.rootRotation)) {
        const auto turn = [&](float a, float b) {
            return YawChange(Yaw(rotation->Evaluate(a)), Yaw(rotation->Evaluate(b)));
        };
        travel.YawDegrees = wrapped ? turn(from, end) + turn(0, to) : turn(from, to);
    }
    return travel;
}

// Done once per clip: curves whose target is not found stay at -1 and are not looked up again, and
// the warning names just the first. The clip's curves must keep their number and order afterwards,
// as slots are matched to them by index.
MotionPose::Binding& MotionPose::Bind(const std::shared_ptr<MotionClip>& clip) {
    const auto existing = bindings.find(clip.get());
    if (existing != bindings.end() && existing->second.clip == clip) return existing->second;

    // The binding shares ownership of the clip, so the address used as the map's key cannot pass
    // to another clip.
    Binding binding{.clip = clip};
    std::string missing;
    for (const MotionCurve& curve : clip->Curves) {
        SceneObject* object = Resolve(curve.Path);
        const int slot = object ? SlotOf(*object, curve) : -1;
        binding.slots.push_back(slot);
        if (slot < 0 && missing.empty())
            missing = curve.Path + (curve.BlendShape.empty() ? "" : ":" + curve.BlendShape);
        if (slot >= 0 && curve.Path == rootBone && curve.Channel == MotionChannel::Position)
            binding.rootPosition = slot;
        if (slot >= 0 && curve.Path == rootBone && curve.Channel == MotionChannel::Rotation)
            binding.rootRotation = slot;
    }
    if (!missing.empty()) {
        Logger::Warning(fmt::format("The clip '{}' moves '{}', which '{}' does not have", clip->Name, missing,
                                    animated ? animated->Name() : std::string()),
                        animated.Get());
    }
    return bindings[clip.get()] = std::move(binding);
}

// An empty path stands for the animated object itself. "Hips" is tried below that object first,
// then below its "Armature".
SceneObject* MotionPose::Resolve(const std::string& path) const {
    SceneObject* root = animated.Get();
    if (!root || path.empty()) return root;
    if (const Ref<SceneObject> found = root->Find(path)) return found.Get();
    const Ref<SceneObject> armature = root->Find("Armature");
    return armature ? armature->Find(path).Get() : nullptr;
}

int MotionPose::SlotOf(SceneObject& object, const MotionCurve& curve) {
    Slot slot{.transform = Ref<Transform>(object.GetTransform()), .channel = curve.Channel};
    if (curve.Channel == MotionChannel::BlendShape) {
        slot.renderer = object.GetComponent<SkinnedMeshRenderer>();
        const Mesh3D* mesh = slot.renderer ? slot.renderer->SharedMesh().get() : nullptr;
        slot.shape = mesh ? mesh->BlendShapeIndex(curve.BlendShape) : -1;
        if (slot.shape < 0) return -1;
    }
    const auto key = std::tuple(&object, curve.Channel, slot.shape);
    if (const auto found = slotIndex.find(key); found != slotIndex.end()) return found->second;

    const Transform& transform = object.GetTransform();
    switch (curve.Channel) {
        case MotionChannel::Position: slot.rest = Vector4(transform.LocalPosition(), 0); break;
        case MotionChannel::Rotation: slot.rest = AsValue(transform.LocalRotation()); break;
        case MotionChannel::Scale: slot.rest = Vector4(transform.LocalScale(), 0); break;
        case MotionChannel::BlendShape:
            slot.rest = Vector4(slot.renderer->GetBlendShapeWeight(slot.shape), 0, 0, 0);
            break;
    }
    slot.value = slot.rest;
    slots.push_back(std::move(slot));
    return slotIndex[key] = static_cast<int>(slots.size() - 1);
}

const std::vector<uint8_t>& MotionPose::MaskOf(int layer, const std::vector<std::string>& names) {
    if (masks.size() <= static_cast<size_t>(layer)) masks.resize(layer + 1);
    Mask& mask = masks[layer];
    if (mask.slotCount == slots.size() && mask.names == names) return mask.inside;
    mask.slotCount = slots.size();
    mask.names = names;
    mask.inside.assign(slots.size(), 0);
    for (size_t index = 0; index < slots.size(); ++index) {
        const Transform* transform = slots[index].transform.Get();
        if (!transform) continue;
        // The walk goes up and stops short of the animated object, so naming that one has no
        // effect. With "Spine" named, a hand somewhere below it is inside.
        for (const SceneObject* object = &transform->Object(); object && object != animated.Get();
             object = object->ParentOrNull()) {
            if (std::ranges::find(names, object->Name()) != names.end()) {
                mask.inside[index] = 1;
                break;
            }
        }
    }
    return mask.inside;
}

}  // namespace Praxim
