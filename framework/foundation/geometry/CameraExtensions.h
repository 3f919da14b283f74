/*
 * Relates distance, field of view and visible size through the tangent of half the vertical angle.
 * At 90 degrees and distance 10 the visible height is 2 * 10 * tan(45) = 20.
 */
#pragma once

#include <cmath>

#include "engine/ui/graphics/Camera.h"

/// How much a perspective camera sees.
namespace Praxim::CameraExtensions {

inline float CalculateFrustrumHeightAtDistance(const Camera& camera, float distance) {
    return 2 * distance * std::tan(glm::radians(camera.FieldOfView() / 2));
}

inline float CalculateFrustumWidthAtDistance(const Camera& camera, float distance) {
    return CalculateFrustrumHeightAtDistance(camera, distance) * camera.Aspect();
}

inline float GetDistanceToFitHeightInFrustum(const Camera& camera, float height) {
    // Visible height grows in proportion to distance, so dividing by the height at distance 1
    // gives the distance.
    return height / CalculateFrustrumHeightAtDistance(camera, 1);
}

/// In degrees.
inline float CalculateFOVToFitSizeAtDistance(float size, float distance) {
    return glm::degrees(2 * std::atan(size / 2 / distance));
}

}  // namespace Praxim::CameraExtensions
