#pragma once

#include "engine/world/Mesh3D.h"

namespace Praxim {

class Transform;

namespace BoundsUtil {

/// The box round every renderer on active objects at and below the transform, measured as though the transform were
/// not rotated: its centre relative to the transform's position, in world units. It always holds that position.
Bounds CalculateLocalRendererBounds(Transform& transform);

}  // namespace BoundsUtil
}  // namespace Praxim
