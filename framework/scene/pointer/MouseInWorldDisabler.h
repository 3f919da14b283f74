#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

class BoxCollider;

/// Stops the pointer from reaching the 3D world behind a screen of the user interface: it stands on (or above) a box
/// collider in front of a camera, which catches the rays meant for what lies behind while it is switched on. There
/// are two of them, the main camera's and one under the object "CustomCamera"; the scene switches both at once.
class MouseInWorldDisabler final : public Component {
public:
    static void Describe(TypeBuilder<MouseInWorldDisabler>& type);

    /// Switches both colliders on, those that were found.
    static void Block();
    /// Switches both colliders off.
    static void UnBlock();

    static Ref<BoxCollider> MainCameraCollider();
    static Ref<BoxCollider> CustomCameraCollider();

private:
    void OnFirstFrame() override;
};

}  // namespace Praxim
