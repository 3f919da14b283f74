/*
 * Registers the parts of a controller with reflection and hashes names into parameter ids. The
 * types nest: a controller lists layers, a layer lists states and transitions, and a state may
 * hold a blend tree. The quoted names are independent of the C++ members, so renaming a member
 * need not change the registered name.
 */
#include "engine/animation/MotionController.h"

namespace Praxim {

void MotionParameter::Describe(TypeBuilder<MotionParameter>& type) {
    type.Field("name", &MotionParameter::Name)
        .Field("type", &MotionParameter::Type)
        .Field("default", &MotionParameter::Default);
}

// Both `threshold` and `position` are registered whatever the parent's kind. `tree` leads back to
// `MotionBlendTree`, which is how blends nest.
void MotionBlendChild::Describe(TypeBuilder<MotionBlendChild>& type) {
    type.Field("clip", &MotionBlendChild::Clip)
        .Field("tree", &MotionBlendChild::Tree)
        .Field("threshold", &MotionBlendChild::Threshold)
        .Field("position", &MotionBlendChild::Position);
}

void MotionBlendTree::Describe(TypeBuilder<MotionBlendTree>& type) {
    type.Field("kind", &MotionBlendTree::Kind)
        .Field("parameter", &MotionBlendTree::Parameter)
        .Field("parameterY", &MotionBlendTree::ParameterY)
        .Field("children", &MotionBlendTree::Children);
}

void MotionState::Describe(TypeBuilder<MotionState>& type) {
    type.Field("name", &MotionState::Name)
        .Field("clip", &MotionState::Clip)
        .Field("blend", &MotionState::Blend)
        .Field("speed", &MotionState::Speed);
}

void MotionTransition::Describe(TypeBuilder<MotionTransition>& type) {
    type.Field("from", &MotionTransition::From)
        .Field("to", &MotionTransition::To)
        .Field("when", &MotionTransition::When)
        .Field("hasExitTime", &MotionTransition::HasExitTime)
        .Field("exitTime", &MotionTransition::ExitTime)
        .Field("duration", &MotionTransition::Duration)
        .Field("offset", &MotionTransition::Offset);
}

void MotionLayer::Describe(TypeBuilder<MotionLayer>& type) {
    type.Field("name", &MotionLayer::Name)
        .Field("weight", &MotionLayer::Weight)
        .Field("mask", &MotionLayer::Mask)
        .Field("ikPass", &MotionLayer::IkPass)
        .Field("defaultState", &MotionLayer::DefaultState)
        .Field("states", &MotionLayer::States)
        .Field("transitions", &MotionLayer::Transitions);
}

void MotionController::Describe(TypeBuilder<MotionController>& type) {
    type.Field("name", &MotionController::Name)
        .Field("parameters", &MotionController::Parameters)
        .Field("layers", &MotionController::Layers);
}

int MotionHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    // FNV-1a, relying on unsigned wrap-around. The cast to `uint8_t` gives bytes above 127 the
    // same hash whether `char` is signed or not. The result may be negative, and two names can
    // share one.
    for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(hash);
}

}  // namespace Praxim
