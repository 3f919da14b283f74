#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

class RenderTexture;

struct Ray {
    Vector3 Origin;
    /// A unit vector.
    Vector3 Direction{0, 0, 1};

    Vector3 PointAt(float distance) const { return Origin + Direction * distance; }
};

/// The points p for which dot(Normal, p) + Distance is 0; the normal's side is in front.
struct Plane {
    Vector3 Normal{0, 1, 0};
    float Distance = 0;

    /// Through a point, facing along a normal that need not be a unit vector.
    static Plane Through(Vector3 point, Vector3 normal);
    float DistanceTo(Vector3 point) const { return glm::dot(Normal, point) + Distance; }
    /// How far along the ray it meets the plane; none when it runs alongside or the plane lies behind it.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// Draws the world as seen from its object, looking along the object's z axis, into the screen or into a texture, and
/// converts between the world and the screen. Screen points are pixels and viewport points fractions, both from the
/// bottom left corner of what it draws into; their z is the distance in front of the camera.
///
/// Cameras that draw into textures draw first, then the others from the lowest depth to the highest, each over the
/// last. A camera draws the renderers whose objects' layers are in its culling mask.
class Camera final : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// The first enabled camera whose object is tagged "MainCamera", if any.
    static Ref<Camera> Main();
    /// The camera drawing now, or the one that drew last.
    static Ref<Camera> Current();
    /// Every enabled camera whose object is active, in the order they draw.
    static std::vector<Ref<Camera>> AllCameras();

    /// From the bottom edge to the top one, in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    float NearPlane() const { return nearPlane; }
    void SetNearPlane(float value) { nearPlane = value; }
    float FarPlane() const { return farPlane; }
    void SetFarPlane(float value) { farPlane = value; }
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    /// Half of the height that an orthographic camera sees.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }

    /// Bit n stands for layer n.
    uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(uint32_t value) { cullingMask = value; }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }
    /// Higher ones draw later, over the lower ones.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    /// What it clears to before drawing, unless it draws over what is there.
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color value) { backgroundColor = value; }
    bool ClearsColor() const { return clearsColor; }
    void SetClearsColor(bool value) { clearsColor = value; }

    /// Null draws to the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> value) { targetTexture = std::move(value); }
    /// The pixels it draws into: its texture's, or the screen's.
    Vector2 PixelSize() const;
    /// Width over height.
    float Aspect() const;

    /// The part of its whole view that it draws, in fractions of that view from its bottom left corner: a picture
    /// shown cut, as one that covers a short card is, need only be drawn where it shows, a pixel for a pixel of the
    /// whole. The field of view is the whole view's, whose shape is that of the pixels grown by the part; viewport and
    /// screen points stay those of what it draws into. The whole view by default.
    const Rect& ViewPart() const { return viewPart; }
    void SetViewPart(Rect value) { viewPart = value; }

    /// Takes every setting of another camera: projection, planes, mask, depth, background and target.
    void CopyFrom(const Camera& other);

    /// From the world to the camera's space, which looks along -z as the driver expects.
    Matrix4 WorldToCameraMatrix() const;
    Matrix4 ProjectionMatrix() const;
    /// Left, right, down, up, near and far, their normals facing inwards.
    std::array<Plane, 6> FrustumPlanes() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    /// For the renderer: the camera that draws now.
    static void SetCurrent(Ref<Camera> camera);

private:
    void OnEnabled() override;
    void OnDisabled() override;

    /// The width and height of its whole view at a distance.
    Vector2 WholeViewSizeAt(float distance) const;
    /// Width over height, of the whole view.
    float WholeAspect() const;

    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearPlane = 0.3f;
    float farPlane = 1000;
    uint32_t cullingMask = ~0u;
    float depth = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f};
    bool clearsColor = true;
    std::shared_ptr<RenderTexture> targetTexture;
    Rect viewPart = {0, 0, 1, 1};
};

}  // namespace Praxim
