#pragma once

#include "engine/scene/SceneObject.h"

namespace Praxim {

/// A free camera for looking at a 3D scene by hand: dragging turns it about a point, the wheel brings it nearer or
/// farther.
class OrbitCamera final : public Component {
public:
    static void Describe(TypeBuilder<OrbitCamera>& type);

    /// Aims at a point from where the camera stands now.
    void LookAt(Vector3 point);

private:
    void OnLateUpdate() override;
    void Place();

    Vector3 center;
    Vector2 lastPointer;
    /// Degrees about the vertical and above the horizon.
    float yaw = 0, pitch = 20;
    float distance = 6;
};

}  // namespace Praxim
