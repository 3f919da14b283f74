/*
 * Keeps a UI element over a world object or a fixed world position, holding it at the border when
 * that point is out of view. Once a frame, Bind turns the point into canvas or screen coordinates,
 * adds an offset for a target, and hands the result to SetPositionOnCanvas. The canvas's render
 * mode decides both steps, so the conversion and the placement must agree on what the coordinates
 * mean. A target that itself lies on an overlay canvas skips the projection.
 */
#include "framework/ui/world/BindUIElementToWorldObject.h"

#include <algorithm>
#include <optional>

#include "engine/core/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Canvas.h"
#include "framework/foundation/log/Log.h"
#include "framework/ui/world/CameraTracker.h"

namespace Praxim {

namespace {

Vector3 Forward(const Transform& transform) {
    // The transform's local z axis, in world space.
    return transform.Rotation() * Vector3(0, 0, 1);
}

/// Where the segment first crosses one of the rectangle's edges, tried bottom, right, top, left.
std::optional<Vector2> FirstEdgeCrossing(Vector2 from, Vector2 to, const Rect& rect) {
    const Vector2 lowLeft = rect.Min(), highRight = rect.Max();
    const Vector2 lowRight{highRight.x, lowLeft.y}, highLeft{lowLeft.x, highRight.y};
    const std::pair<Vector2, Vector2> edges[] = {
        {lowLeft, lowRight}, {lowRight, highRight}, {highRight, highLeft}, {highLeft, lowLeft}};
    const Vector2 direction = to - from;
    for (const auto& [start, end] : edges) {
        const Vector2 edge = end - start;
        // The cross product of the two directions; zero means they are parallel and have no single
        // crossing.
        const float denominator = direction.x * edge.y - direction.y * edge.x;
        if (denominator == 0) continue;
        const Vector2 gap = start - from;
        // Fractions of the way along the segment and along the edge; both must lie in 0 to 1. From
        // (0, 0) to (100, 0) with a right edge from (50, -25) to (50, 25), the denominator is 5000
        // and both fractions are 0.5, which gives (50, 0).
        const float along = (gap.x * edge.y - gap.y * edge.x) / denominator;
        const float across = (gap.x * direction.y - gap.y * direction.x) / denominator;
        if (along >= 0 && along <= 1 && across >= 0 && across <= 1) return from + direction * along;
    }
    return std::nullopt;
}

}  // namespace

void BindUIElementToWorldObject::Describe(TypeBuilder<BindUIElementToWorldObject>& type) {
    // The target is set through SetTarget, so that targetParentCanvas is found for a loaded target
    // too.
    type.Base<Component>()
        .Field("uiCamera", &BindUIElementToWorldObject::uiCamera)
        .Field("target", &BindUIElementToWorldObject::target, &BindUIElementToWorldObject::SetTarget)
        .Field("isAnchored", &BindUIElementToWorldObject::isAnchored)
        .Field("anchoredWorldPosition", &BindUIElementToWorldObject::anchoredWorldPosition)
        .Field("dontObscureObject", &BindUIElementToWorldObject::dontObscureObject)
        .Field("offsetDirection", &BindUIElementToWorldObject::offsetDirection)
        .Field("offsetPadding", &BindUIElementToWorldObject::offsetPadding)
        .Field("worldOffset", &BindUIElementToWorldObject::worldOffset)
        .Field("uiOffset", &BindUIElementToWorldObject::uiOffset)
        .Field("bindInEditorMode", &BindUIElementToWorldObject::bindInEditorMode)
        .Field("bindOnLateFrame", &BindUIElementToWorldObject::bindOnLateFrame)
        .Field("originOverride", &BindUIElementToWorldObject::originOverride)
        .Field("canvas", &BindUIElementToWorldObject::canvas)
        .Field("canvasScaler", &BindUIElementToWorldObject::canvasScaler)
        .Field("rectTransform", &BindUIElementToWorldObject::rectTransform)
        .Method("AnchorToWorldPosition", &BindUIElementToWorldObject::AnchorToWorldPosition)
        .Method("Unanchor", &BindUIElementToWorldObject::Unanchor);
}

void BindUIElementToWorldObject::SetTarget(Ref<SceneObject> value) {
    target = std::move(value);
    // Cleared first, so a null target, or one under no root canvas, does not keep the previous
    // canvas. The canvas is looked up only here: moving the target under another one later goes
    // unnoticed until it is set again.
    targetParentCanvas = nullptr;
    if (!target) return;
    for (const auto& found : target->GetComponentsInParent<Praxim::Canvas>(Inactive::Include)) {
        if (found->IsRoot()) {
            targetParentCanvas = found;
            break;
        }
    }
}

Ref<Camera> BindUIElementToWorldObject::ProjectionCamera() {
    if (uiCamera) return uiCamera;
    // The main camera is kept in uiCamera, so a later change of main camera is not followed while
    // that reference holds.
    if (auto main = Camera::Main()) return uiCamera = std::move(main);
    // The controller's camera of the moment is not kept: the next one may be another.
    return CameraTracker::Current();
}

void BindUIElementToWorldObject::AnchorToWorldPosition(Vector3 position) {
    // Bind looks at isAnchored before the target, so a target set later has no effect while the
    // anchor is on.
    SetTarget(nullptr);
    anchoredWorldPosition = position;
    isAnchored = true;
}

Ref<Canvas> BindUIElementToWorldObject::Canvas() const {
    // Without an assigned canvas, the ancestors are searched at every call, so reparenting the
    // element is followed.
    return canvas ? canvas : GetComponentInParent<Praxim::Canvas>();
}

Ref<CanvasScaler> BindUIElementToWorldObject::CanvasScaler() const {
    return canvasScaler ? canvasScaler : GetComponentInParent<Praxim::CanvasScaler>();
}

RectTransform& BindUIElementToWorldObject::RectTransform() const {
    return rectTransform ? *rectTransform : GetRectTransform();
}

Vector3 BindUIElementToWorldObject::Origin() const {
    // Where the line to the target starts when a world-space canvas has to cut it at its border.
    if (originOverride) return originOverride->Position();
    const auto parent = Object().Parent();
    return parent ? parent->GetTransform().Position() : Vector3{};
}

float BindUIElementToWorldObject::ScaleFactor() const {
    const auto scaler = CanvasScaler();
    // Turns offsets given in canvas units into scaled ones; only the x scale is read, and without
    // a scaler they stay as they are.
    return scaler ? scaler->GetTransform().LocalScale().x : 1;
}

Vector3 BindUIElementToWorldObject::TargetWorldPosition() const {
    return (target ? target->GetTransform().Position() : Vector3{}) + worldOffset;
}

void BindUIElementToWorldObject::OnUpdate() {
    if (!bindOnLateFrame) Bind();
}

void BindUIElementToWorldObject::OnLateUpdate() {
    if (bindOnLateFrame) Bind();
}

void BindUIElementToWorldObject::Bind() {
    // The conversions below dereference the camera without testing it, so nothing may run without
    // one.
    if (!ProjectionCamera()) return;
    if (isAnchored) return SetPositionOnCanvas(GetBoundCanvasOrScreenPosition(AnchoredWorldPosition()));
    if (!target) return;
    // A target on an overlay canvas is placed by its own position, without projection, and
    // worldOffset is not added.
    const bool placedDirectly =
        targetParentCanvas && targetParentCanvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
    const Vector3 base =
        placedDirectly ? target->GetTransform().Position() : GetBoundCanvasOrScreenPosition(TargetWorldPosition());
    Vector3 offset;
    if (dontObscureObject) {
        // A zero vector cannot be normalized, so up and to the right stands in for it, and stays
        // in the field.
        if (offsetDirection == Vector2{}) offsetDirection = {1, 1};
        // The longer side counts whatever the direction. With direction (1, 1), padding 10, a size
        // of 100 by 40 and a scale of 2, the length is (10 + 100) * 2 = 220, so the offset is
        // about (155.6, 155.6).
        const Vector2 size = RectTransform().GetRect().Size();
        offset =
            Vector3(glm::normalize(offsetDirection) * (offsetPadding + std::max(size.x, size.y)) * ScaleFactor(), 0);
    } else {
        offset = Vector3(uiOffset, 0) * ScaleFactor();
    }
    const Vector3 placed = base + offset;
    if (placedDirectly) return GetTransform().SetPosition(placed);
    SetPositionOnCanvas(placed);
}

Vector3 BindUIElementToWorldObject::GetBoundCanvasOrScreenPosition(Vector3 world) {
    // The result is in the parent's local space for a world-space canvas and in screen coordinates
    // with zero depth otherwise, as SetPositionOnCanvas expects for the same mode.
    const auto found = Canvas();
    if (found && found->GetRenderMode() == RenderMode::WorldSpace)
        return WorldPositionToBoundWorldCanvasPosition(world);
    return WorldPositionToBoundScreenPosition(world);
}

Vector3 BindUIElementToWorldObject::WorldPositionToBoundScreenPosition(Vector3 world) {
    const Camera& camera = *ProjectionCamera();
    // The depth in camera space is tested as well as the viewport range, since a point behind the
    // camera can still project into that range.
    const Vector3 local = camera.GetTransform().InverseTransformPoint(world);
    const Vector3 viewport = camera.WorldToViewportPoint(world);
    if (local.z > 0 && viewport.z >= 0 && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1) {
        frustrumDrivenWorldPos = world;
        return {Vector2(camera.WorldToScreenPoint(world)), 0};
    }
    // Out of view, the point is tried against one side plane and one upper or lower plane, chosen
    // by the signs of its camera-space x and y.
    const auto [sideways, sidewaysDistance] = ConvertWorldPositionToFrustumSurfacePosition(
        camera, local.x > 0 ? FrustumIndex::Right : FrustumIndex::Left, world);
    const auto [upDown, upDownDistance] = ConvertWorldPositionToFrustumSurfacePosition(
        camera, local.y > 0 ? FrustumIndex::Up : FrustumIndex::Down, world);
    leftRightRaycastFrustrumPosition = sideways;
    topBotRaycastFrustrumPosition = upDown;
    // The longer move wins, because the point must get inside both planes: with 2 to the side
    // plane and 5 to the upper one, stopping at 2 would leave it above the view.
    frustrumDrivenWorldPos = sidewaysDistance < upDownDistance ? upDown : sideways;
    return {Vector2(camera.WorldToScreenPoint(frustrumDrivenWorldPos)), 0};
}

std::pair<Vector3, float> BindUIElementToWorldObject::ConvertWorldPositionToFrustumSurfacePosition(const Camera& camera,
                                                                                                   FrustumIndex plane,
                                                                                                   Vector3 world) {
    // The enum value is used as an index, so its order must match that of the camera's planes.
    const Plane side = camera.FrustumPlanes()[static_cast<size_t>(plane)];
    const Vector3 forward = Forward(camera.GetTransform());
    // How much the signed distance to the plane changes for each unit moved forward; at zero the
    // move never reaches it.
    const float facing = glm::dot(side.Normal, forward);
    if (facing == 0) return {{}, 0};
    // With a signed distance of -3 and a facing of 0.5, the point moves 6 forward to land on the
    // plane.
    const float distance = -side.DistanceTo(world) / facing;
    // The plane is not ahead of the point. The zero distance makes this result lose to a positive
    // one in the caller.
    if (distance <= 0) return {{}, 0};
    return {world + forward * distance, distance};
}

Vector3 BindUIElementToWorldObject::WorldPositionToBoundWorldCanvasPosition(Vector3 world) const {
    const auto parent = Object().Parent();
    // GetRectTransform below relies on this test. The zero returned instead is still used as a
    // position by the caller.
    if (!parent || !parent->GetComponent<Praxim::RectTransform>()) {
        Logger::Warning("Parent is not a RectTransform", this);
        return {};
    }
    const Praxim::RectTransform& parentRect = parent->GetRectTransform();
    const Vector3 normal = Forward(parentRect);
    const Vector3 origin = Origin();
    Vector3 along = world - origin;
    // Takes out the part along the normal, so the line stays parallel to the parent's plane: with
    // normal (0, 0, 1), (3, 4, 10) becomes (3, 4, 0).
    along -= normal * glm::dot(along, normal);
    const Vector3 local = parentRect.InverseTransformPoint(origin + along);
    const Rect& rect = parentRect.GetRect();
    // Strictly inside, so a point exactly on the border goes on to the crossing search.
    if (local.x > rect.Min().x && local.x < rect.Max().x && local.y > rect.Min().y && local.y < rect.Max().y)
        return local;
    // Outside, the element goes where the line from the origin to the point meets the border,
    // which keeps the direction to the target. If nothing is crossed, it goes to the parent's
    // local zero.
    const Vector3 start = parentRect.InverseTransformPoint(origin);
    const auto crossing = FirstEdgeCrossing(Vector2(start), Vector2(local), rect);
    return crossing ? Vector3(*crossing, 0) : Vector3{};
}

void BindUIElementToWorldObject::SetPositionOnCanvas(Vector3 position) {
    const auto found = Canvas();
    // An element under no canvas is placed as on an overlay.
    const RenderMode mode = found ? found->GetRenderMode() : RenderMode::ScreenSpaceOverlay;
    Praxim::RectTransform& rect = RectTransform();
    switch (mode) {
        case RenderMode::WorldSpace:
            // Its depth too, so that it lies in its parent's plane.
            if (Vector3(rect.AnchoredPosition(), rect.LocalPosition().z) != position) {
                rect.SetAnchoredPosition(Vector2(position));
                // Must follow the anchored position, since it reads back the x and y which that
                // has just set and replaces only the depth.
                rect.SetLocalPosition({Vector2(rect.LocalPosition()), position.z});
            }
            return;
        case RenderMode::ScreenSpaceCamera: {
            const auto parent = Object().Parent();
            if (!parent) return;
            const Praxim::RectTransform& parentRect = parent->GetRectTransform();
            // The screen point is sent back into the scene as a ray, and the element goes where
            // that meets the parent's plane.
            const Ray ray = ProjectionCamera()->ScreenPointToRay(Vector2(position));
            const Plane plane = Plane::Through(parentRect.Position(), Forward(parentRect));
            const float facing = glm::dot(plane.Normal, ray.Direction);
            // A ray parallel to the plane never meets it; the element stays where it was.
            if (facing == 0) return;
            // With the ray's origin at a signed distance of -10 and a facing of 0.5, the hit lies
            // 20 along the ray.
            const Vector3 hit = ray.PointAt(-plane.DistanceTo(ray.Origin) / facing);
            rect.SetAnchoredPosition(Vector2(parentRect.InverseTransformPoint(hit)));
            return;
        }
        case RenderMode::ScreenSpaceOverlay:
            // The position is written only when it differs, so an element at rest is not moved
            // each frame.
            if (rect.Position() != position) rect.SetPosition(position);
            return;
    }
    // Each case returns, so only a mode outside the three gets here.
    throw ArgumentOutOfRangeException("renderMode");
}

}  // namespace Praxim
