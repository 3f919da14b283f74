/*
 * Converts positions by way of the normalised space, reading the screen size anew on each call, so
 * results follow a resized window. On a screen 200 wide, pixel 150 becomes 150 / 100 - 1 = 0.5,
 * and its centre offset 0.5 * 200 = 100.
 */
#include "framework/foundation/geometry/ScreenPositionUtility.h"

#include "engine/scene/Engine.h"
#include "engine/ui/graphics/CanvasSystem.h"

namespace Praxim::ScreenPositionUtility {
namespace {

Vector2 ScreenSize() {
    return Engine::Current().State<CanvasSystem>().ScreenSize();
}

}  // namespace

Vector2 ScreenPixelCenter() {
    return ScreenSize() / 2.0f;
}

Vector2 NormalizedScreenPositionFromScreenPosition(Vector2 pixel) {
    return pixel / ScreenPixelCenter() - 1.0f;
}

Vector2 ScreenPositionFromNormalizedPosition(Vector2 normalized) {
    return (normalized + 1.0f) * ScreenPixelCenter();
}

Vector2 ScreenCenterOffsetFromNormalizedPosition(Vector2 normalized) {
    return normalized * ScreenSize();
}

// Exact inverse of the function above; both use the full size, and the pair must change together
// or round trips break.
Vector2 NormalizedPositionFromScreenCenterOffset(Vector2 offset) {
    return offset / ScreenSize();
}

Vector2 ScreenCenterOffsetFromScreenPosition(Vector2 pixel) {
    return ScreenCenterOffsetFromNormalizedPosition(NormalizedScreenPositionFromScreenPosition(pixel));
}

Vector2 ScreenPositionFromScreenCenterOffset(Vector2 offset) {
    return ScreenPositionFromNormalizedPosition(NormalizedPositionFromScreenCenterOffset(offset));
}

}  // namespace Praxim::ScreenPositionUtility
