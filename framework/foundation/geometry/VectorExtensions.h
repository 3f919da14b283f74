#pragma once

#include "engine/core/Math.h"

namespace Praxim {

class Transform;

namespace VectorExtensions {

/// The nearest point of the rectangle.
Vector2 Clamp(Vector2 point, const Rect& rect);

/// The degrees from one vector to another, from -180 to 180; positive when their cross product points along `up`.
float AngleSigned(Vector3 from, Vector3 to, Vector3 up);

}  // namespace VectorExtensions

namespace VectorUtil {

/// Each component lies within plus and minus that of the variance.
Vector3 RandomVector(Vector3 variance);
Vector2 RandomVector(Vector2 variance);

}  // namespace VectorUtil

namespace QuaternionExtensions {

/// Keeps the angle about x within so many degrees of level.
Quaternion ClampPitch(Quaternion rotation, float pitchLimit);

/// Without a parent, these return the rotation.
Quaternion LocalToWorldRotation(Quaternion localRotation, const Transform* parent);
Quaternion WorldToLocalRotation(Quaternion worldRotation, const Transform* parent);

}  // namespace QuaternionExtensions
}  // namespace Praxim
