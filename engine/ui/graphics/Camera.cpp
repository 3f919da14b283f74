/*
 * Keeps the list of enabled cameras and does the mathematics of one camera's view: its matrices,
 * its frustum and the conversions between world, viewport and screen. Screen conversions go
 * through the viewport ones, and those share WholeViewSizeAt with the projection of a partial
 * view. A change to how the view part or the field of view is handled must therefore be made alike
 * in both, or picked points would drift from what is drawn.
 */
#include "engine/ui/graphics/Camera.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTexture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/CanvasSystem.h"

namespace Praxim {
namespace {

/// The enabled cameras, in the order they were enabled, and the one that drew last.
struct Cameras {
    std::vector<Ref<Camera>> enabled;
    Ref<Camera> current;
};

Cameras& Registry() {
    return Engine::Current().State<Cameras>();
}

}  // namespace

Plane Plane::Through(Vector3 point, Vector3 normal) {
    // The unit normal makes Distance a length in world units: the point (0, 3, 0) with the normal
    // (0, 2, 0) gives (0, 1, 0) and -3. A zero normal has no direction and must not be passed.
    normal = glm::normalize(normal);
    return {normal, -glm::dot(normal, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float along = glm::dot(Normal, ray.Direction);
    if (std::abs(along) < 1e-6f) return std::nullopt;
    // From 4 above the ground straight down, along is -1 and the distance 4; straight up it is -4,
    // which means no hit. A plane can be hit from either side.
    const float distance = -DistanceTo(ray.Origin) / along;
    if (distance < 0) return std::nullopt;
    return distance;
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Base<Component>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearPlane", &Camera::nearPlane)
        .Field("farPlane", &Camera::farPlane)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearsColor", &Camera::clearsColor);
}

Ref<Camera> Camera::Main() {
    // Searches afresh at each call, so a changed tag counts at once.
    for (const Ref<Camera>& camera : Scenes::FindComponents<Camera>()) {
        if (camera->Enabled() && camera->Object().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

Ref<Camera> Camera::Current() {
    return Registry().current;
}

void Camera::SetCurrent(Ref<Camera> camera) {
    Registry().current = std::move(camera);
}

void Camera::OnEnabled() {
    Registry().enabled.emplace_back(*this);
}

void Camera::OnDisabled() {
    std::erase(Registry().enabled, this);
}

std::vector<Ref<Camera>> Camera::AllCameras() {
    std::vector<Ref<Camera>> cameras;
    // The result is a copy without references that have become null, so cameras may be enabled or
    // disabled while a caller goes through it.
    std::ranges::copy_if(Registry().enabled, std::back_inserter(cameras),
                         [](const Ref<Camera>& camera) { return static_cast<bool>(camera); });
    // The sort is stable, so cameras of equal depth keep the order in which they were enabled.
    std::ranges::stable_sort(cameras, [](const Ref<Camera>& a, const Ref<Camera>& b) {
        const bool aToTexture = a->targetTexture != nullptr, bToTexture = b->targetTexture != nullptr;
        if (aToTexture != bToTexture) return aToTexture;
        return a->depth < b->depth;
    });
    return cameras;
}

Vector2 Camera::PixelSize() const {
    return targetTexture ? targetTexture->Size() : CanvasSystem::Current().ScreenSize();
}

float Camera::Aspect() const {
    const Vector2 size = PixelSize();
    // A target without height gives 1 and not a division by zero.
    return size.y > 0 ? size.x / size.y : 1;
}

void Camera::CopyFrom(const Camera& other) {
    // The pose and the enabled state stay this camera's own. A new setting must be added here too,
    // or copies will lack it.
    fieldOfView = other.fieldOfView;
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    nearPlane = other.nearPlane;
    farPlane = other.farPlane;
    cullingMask = other.cullingMask;
    depth = other.depth;
    viewPart = other.viewPart;
    backgroundColor = other.backgroundColor;
    clearsColor = other.clearsColor;
    targetTexture = other.targetTexture;
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // Scale is left out, so a scaled parent does not distort the view. The flip of z then puts a
    // point 5 in front of the camera at -5.
    const Matrix4 pose = glm::translate(Matrix4(1), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
}

float Camera::WholeAspect() const {
    // Undoes the cut: 100 by 100 pixels that show the left half of a view belong to a whole view
    // with an aspect of 2.
    return Aspect() * viewPart.height / std::max(viewPart.width, 1e-6f);
}

Matrix4 Camera::ProjectionMatrix() const {
    // The far plane is kept beyond the near one, since a depth range of zero would divide by zero.
    // A perspective view also needs a near plane above 0, while an orthographic one may start at
    // or behind the camera.
    const float farther = std::max(farPlane, nearPlane + 1e-3f);
    const float nearest = orthographic ? nearPlane : std::max(nearPlane, 1e-4f);
    const bool whole = viewPart == Rect{0, 0, 1, 1};
    if (whole && orthographic) {
        const float height = orthographicSize, width = height * Aspect();
        return glm::ortho(-width, width, -height, height, nearPlane, farther);
    }
    if (whole) return glm::perspective(glm::radians(fieldOfView), Aspect(), nearest, farther);
    // The part's edges on the near plane, or anywhere when orthographic.
    const Vector2 size = orthographic ? WholeViewSizeAt(0) : WholeViewSizeAt(nearest);
    // Measured from the middle of the view: the right half of a view 4 wide runs from 0 to 2, so
    // the frustum is off centre.
    const Vector2 low = (viewPart.Min() - 0.5f) * size, high = (viewPart.Max() - 0.5f) * size;
    if (orthographic) return glm::ortho(low.x, high.x, low.y, high.y, nearPlane, farther);
    return glm::frustum(low.x, high.x, low.y, high.y, nearest, farther);
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
    // Transposed, so that m[i] reads a row of the matrix and not a column.
    const Matrix4 m = glm::transpose(ProjectionMatrix() * WorldToCameraMatrix());
    // A point is inside the sides when -w <= x <= w in clip space, that is when w + x and w - x
    // are both at least 0. Each sum of rows is thus a plane facing inwards.
    const Vector4 rows[] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    std::array<Plane, 6> planes;
    for (size_t i = 0; i < planes.size(); ++i) {
        // Dividing by the normal's length makes DistanceTo give world units, as needed to compare
        // it with a radius.
        const float length = glm::length(Vector3(rows[i]));
        planes[i] = {Vector3(rows[i]) / length, rows[i].w / length};
    }
    return planes;
}

Vector2 Camera::WholeViewSizeAt(float distance) const {
    // At 60 degrees and a distance of 10 the height is 2 * 10 * tan 30, about 11.55. An
    // orthographic size of 5 gives 10 at every distance.
    const float height = 2 * (orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2));
    return {height * WholeAspect(), height};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // Here z grows forwards, unlike in WorldToCameraMatrix. In perspective, a point behind the
    // camera has a negative z and comes out mirrored in x and y, so check z before using them.
    const Vector3 seen = glm::inverse(GetTransform().Rotation()) * (world - GetTransform().Position());
    const Vector2 whole = WholeViewSizeAt(seen.z);
    // In perspective, the view has no size at the camera itself, so there is no place to give.
    if (whole.y == 0) return {Vector2(), seen.z};
    return {(Vector2(seen) / whole + 0.5f - viewPart.Min()) / viewPart.Size(), seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // The steps of WorldToViewportPoint in reverse, so the z passed in must be the distance in
    // front of the camera.
    const Vector2 inWhole = viewPart.Min() + Vector2(viewport) * viewPart.Size();
    const Vector3 seen((inWhole - 0.5f) * WholeViewSizeAt(viewport.z), viewport.z);
    return GetTransform().Position() + GetTransform().Rotation() * seen;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToViewportPoint(world) * Vector3(PixelSize(), 1);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(screen / Vector3(PixelSize(), 1));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return ViewportPointToRay(screen / PixelSize());
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport, nearPlane});
    // Two points at one viewport place, a unit of depth apart, give the direction for both
    // projections: spreading rays in perspective, parallel ones when orthographic. Away from the
    // centre of a perspective view they lie more than 1 apart, hence the normalizing.
    return {origin, glm::normalize(ViewportToWorldPoint({viewport, nearPlane + 1}) - origin)};
}

}  // namespace Praxim
