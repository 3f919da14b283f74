/*
 * Measures a hierarchy by turning its root to the identity rotation for a moment and joining the
 * world boxes of its renderers.
 */
#include "framework/foundation/geometry/BoundsUtil.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/Renderers.h"

namespace Praxim {

Bounds BoundsUtil::CalculateLocalRendererBounds(Transform& transform) {
    const Quaternion rotation = transform.Rotation();
    transform.SetRotation(Quaternion(1, 0, 0, 0));
    const Vector3 origin = transform.Position();
    // Starts as a point at the origin, so with no renderer the result is an empty box.
    Bounds bounds{origin, Vector3(0)};
    for (const Ref<WorldRenderer>& renderer : transform.GetComponentsInChildren<WorldRenderer>()) {
        bounds.Encapsulate(renderer->WorldBounds());
    }
    bounds.Center -= origin;
    // Must follow the measuring, as the caller's transform was really turned.
    transform.SetRotation(rotation);
    return bounds;
}

}  // namespace Praxim
