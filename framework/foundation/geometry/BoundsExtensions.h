/*
 * Steps from the centre of a box by its half size along one axis, up the axis for right, top and
 * front and down it for the others. With centre (1, 2, 3) and an x extent of 4, the right centre
 * is (5, 2, 3) and the left (-3, 2, 3).
 */
#pragma once

#include "engine/world/Mesh3D.h"

/// The centres of a box's six faces.
namespace Praxim::BoundsExtensions {

inline Vector3 RightCenter(const Bounds& bounds) {
    return bounds.Center + Vector3(bounds.Extents.x, 0, 0);
}
inline Vector3 LeftCenter(const Bounds& bounds) {
    return bounds.Center - Vector3(bounds.Extents.x, 0, 0);
}
inline Vector3 TopCenter(const Bounds& bounds) {
    return bounds.Center + Vector3(0, bounds.Extents.y, 0);
}
inline Vector3 BottomCenter(const Bounds& bounds) {
    return bounds.Center - Vector3(0, bounds.Extents.y, 0);
}
inline Vector3 FrontCenter(const Bounds& bounds) {
    return bounds.Center + Vector3(0, 0, bounds.Extents.z);
}
inline Vector3 BackCenter(const Bounds& bounds) {
    return bounds.Center - Vector3(0, 0, bounds.Extents.z);
}

}  // namespace Praxim::BoundsExtensions
