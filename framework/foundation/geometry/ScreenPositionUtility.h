#pragma once

#include "engine/core/Math.h"

/// Converts between three spaces: screen pixels from the lower left corner; normalised positions, from -1 to 1 with
/// 0 at the centre; and centre offsets, which are normalised positions times the whole screen's size.
namespace Praxim::ScreenPositionUtility {

Vector2 ScreenPixelCenter();

Vector2 NormalizedScreenPositionFromScreenPosition(Vector2 pixel);
Vector2 ScreenPositionFromNormalizedPosition(Vector2 normalized);
Vector2 ScreenCenterOffsetFromNormalizedPosition(Vector2 normalized);
Vector2 NormalizedPositionFromScreenCenterOffset(Vector2 offset);
Vector2 ScreenCenterOffsetFromScreenPosition(Vector2 pixel);
Vector2 ScreenPositionFromScreenCenterOffset(Vector2 offset);

}  // namespace Praxim::ScreenPositionUtility
