#pragma once

#include <cstdint>

#include "engine/scene/SceneObject.h"

namespace Praxim {

class Camera;

/// A place that the main camera can take: its object's pose and a field of view. Of the enabled ones, the brain on the
/// main camera shows the one with the highest priority, the most recently enabled among equals.
class VirtualCamera : public Component {
public:
    static void Describe(TypeBuilder<VirtualCamera>& type);

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    /// In degrees, from the bottom edge to the top one.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float value) { fieldOfView = value; }

    /// The one that a brain would show now, or null when none is enabled.
    static Ref<VirtualCamera> Live();

private:
    void OnEnabled() override;
    void OnDisabled() override;

    int priority = 10;
    float fieldOfView = 60;
    /// When it was last enabled, counted across all virtual cameras.
    uint64_t enabledOrder = 0;
};

/// Put on the object of a camera, it moves that camera to the live virtual camera, late in each frame, and blends
/// from one to the next with an ease in and out.
class VirtualCameraBrain final : public Component {
public:
    static void Describe(TypeBuilder<VirtualCameraBrain>& type);

    /// What it shows, or null when no virtual camera is enabled.
    const Ref<VirtualCamera>& ActiveVirtualCamera() const { return active; }
    bool IsBlending() const { return blendTime < blendDuration; }
    /// Seconds; 0 cuts.
    float DefaultBlend() const { return defaultBlend; }
    void SetDefaultBlend(float seconds) { defaultBlend = seconds; }

private:
    /// After the other components, so that it follows what they moved this frame.
    int ExecutionOrder() const override { return 1000; }
    void OnLateUpdate() override;

    float defaultBlend = 0.8f;
    Ref<VirtualCamera> active;
    Vector3 fromPosition;
    Quaternion fromRotation;
    float fromFieldOfView = 60;
    float blendTime = 0, blendDuration = 0;
};

}  // namespace Praxim
