#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Praxim {

class SceneObject;

/// What a ray caster found under a point of the screen.
struct PointerHit {
    Ref<SceneObject> Object;
    /// From the camera, in world units; hits nearer to it win.
    float Distance = 0;
    Vector3 WorldPosition{};
    Vector3 WorldNormal{};
};

/// A component that finds what lies under the pointer beyond the user interface, such as the objects of a 3D world
/// seen through a camera. While enabled it registers with the `EventSystem`, which asks it for every place on the
/// screen that no graphic covers, and takes the nearest of the answers.
class IPointerRaycaster {
public:
    virtual std::optional<PointerHit> CastAt(Vector2 screen) const = 0;

protected:
    ~IPointerRaycaster() = default;
};

}  // namespace Praxim
