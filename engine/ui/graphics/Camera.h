#pragma once

#include "engine/scene/SceneObject.h"

namespace Praxim {

struct Ray {
    Vector3 Origin;
    /// A unit vector.
    Vector3 Direction{0, 0, 1};

    Vector3 PointAt(float distance) const { return Origin + Direction * distance; }
};

/// Looks along its object's z axis, and converts between the world and the screen. Screen points are pixels and
/// viewport points fractions, both from the bottom left corner; their z is the distance in front of the camera.
class Camera final : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// The first enabled camera whose object is tagged "MainCamera", if any.
    static Ref<Camera> Main();

    /// From the bottom edge to the top one, in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    float NearPlane() const { return nearPlane; }
    /// Width over height.
    float Aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;

private:
    /// The width and height that it sees at a distance.
    Vector2 ViewSizeAt(float distance) const;

    float fieldOfView = 60;
    bool orthographic = false;
    /// Half of the height that an orthographic camera sees.
    float orthographicSize = 5;
    float nearPlane = 0.3f;
};

}  // namespace Praxim
