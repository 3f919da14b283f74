#pragma once

#include <array>

#include "engine/core/Math.h"

/// Normalised coordinates are 0 at a rectangle's lower left corner and 1 at its upper right, and may lie outside.
namespace Praxim::RectExtensions {

/// 0 when the two ends are as good as equal.
float InverseLerpUnclamped(float a, float b, float value);

Vector2 NormalizedToPositionUnclamped(const Rect& rect, Vector2 normalized);
Vector2 PositionToNormalizedUnclamped(const Rect& rect, Vector2 point);

/// A size as a fraction of the rectangle's.
Vector2 VectorToNormalizedVector(const Rect& rect, Vector2 size);

/// The corners, clockwise from the lower left.
std::array<Vector3, 4> ToPoints(const Rect& rect);

}  // namespace Praxim::RectExtensions
