#pragma once

#include "engine/core/Math.h"

namespace Praxim {

class Transform;

/// The world rotation that turns a direction a share of the way towards another, by no more than `limitDegrees`.
Quaternion TurnTowards(Vector3 from, Vector3 to, float share, float limitDegrees = 180);

/// Bends a chain of two bones, such as an upper arm, a forearm and the hand at its end, so that the end reaches the
/// target or, out of reach, points at it. A straight chain bends towards `bendHint`.
void BendToReach(Transform& upper, Transform& lower, Transform& end, Vector3 target, Vector3 bendHint);

}  // namespace Praxim
