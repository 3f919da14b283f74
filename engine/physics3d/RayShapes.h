#pragma once

#include <optional>

#include "engine/core/Math.h"

/// Where a ray meets a sphere, box or capsule, in the shape's own frame around its centre: the exact answers that the
/// collision library would only approach step by step. A ray that starts inside meets nothing.
namespace Praxim::RayShapes {

struct Meeting {
    /// Along the ray's vector, from 0 at its origin to 1 at its end.
    float Fraction = 0;
    /// Of length 1.
    Vector3 Normal{};
};

std::optional<Meeting> Sphere(Vector3 origin, Vector3 along, float radius);
std::optional<Meeting> Box(Vector3 origin, Vector3 along, Vector3 halfSize);
/// Its straight part lies along one axis, 0 for x to 2 for z, `halfLength` each way from the centre.
std::optional<Meeting> Capsule(Vector3 origin, Vector3 along, float radius, float halfLength, int axis);

}  // namespace Praxim::RayShapes
