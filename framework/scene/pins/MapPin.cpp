/*
 * Builds a wedge-shaped mesh that joins one side of a label rectangle to a pin point. Each late
 * update picks up changed components, takes a snapshot with Observe and compares it with the last
 * one; only a difference leads to ReCalculateMesh. That has PlaceInWorld or PlaceOnCamera, by
 * mode, work out four world points in _vertices, then writes them to the mesh in the object's own
 * space. The steps after the reference check in OnLateUpdate rely on the camera and the label
 * being set. Disabling drops both mesh and snapshot.
 */
#include "framework/scene/pins/MapPin.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/world/Mesh3D.h"
#include "engine/world/Renderers.h"

namespace Praxim {
namespace {

// Serves as the slack between watched values and as the least size ClampFit divides by at the
// upper limit.
constexpr float Tolerance = 1e-4f;
/// How far, of the screen's height, the wedge reaches out of its label toward a point out of view. It points the
/// way: a stem across the whole screen to its edge would cross whatever the learner is looking at.
constexpr float OffScreenStem = 0.1f;

bool Near(float a, float b) {
    return std::abs(a - b) <= Tolerance;
}

float UnsignedAngle(Vector3 a, Vector3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths <= 0) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN, so it is clamped first.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

Vector3 Forward(const Transform& transform) {
    return transform.Rotation() * Vector3(0, 0, 1);
}

}  // namespace

void MapPin::Describe(TypeBuilder<MapPin>& type) {
    type.Base<Component>()
        .Field("_guiMode", &MapPin::_guiMode)
        .Field("_worldSpaceSideSelection", &MapPin::_worldSpaceSideSelection)
        .Field("_cameraRef", &MapPin::_cameraRef)
        .Field("_zOffset", &MapPin::_zOffset)
        .Field("_rectTarget", &MapPin::_rectTarget)
        .Field("_pinPoint", &MapPin::_pinPoint)
        .Field("_pinPointScreenPos", &MapPin::_pinPointScreenPos)
        .Field("_startColor", &MapPin::_startColor)
        .Field("_endColor", &MapPin::_endColor)
        .Field("_widthPercentage", &MapPin::_widthPercentage)
        .Field("_offset", &MapPin::_offset)
        .Field("_endWidth", &MapPin::_endWidth)
        .Field("_forcedSide", &MapPin::_forcedSide)
        .Field("_attemptOverrideCamera", &MapPin::_attemptOverrideCamera)
        .Field("_debug", &MapPin::_debug)
        .Field("_meshRenderer", &MapPin::_meshRenderer)
        .Field("isWorldSpacePinPoint", &MapPin::isWorldSpacePinPoint);
}

// Colours, positions and the camera's rotation must be exactly equal, so the slightest camera move
// rebuilds the mesh. The plain float settings may differ by the tolerance. A new input to the
// wedge has to be added here and in Observe, or changing it alone will not show.
bool MapPin::Watched::Matches(const Watched& other) const {
    return startColor == other.startColor && endColor == other.endColor && pinPosition == other.pinPosition &&
           screenRect == other.screenRect && cameraPosition == other.cameraPosition &&
           cameraRotation == other.cameraRotation && Near(cameraFov, other.cameraFov) &&
           Near(widthPercentage, other.widthPercentage) && Near(endWidth, other.endWidth) &&
           Near(offset, other.offset) && Near(zOffset, other.zOffset) && screenResolution == other.screenResolution &&
           forcedSide == other.forcedSide && sideSelection == other.sideSelection && guiMode == other.guiMode &&
           pinPointScreenPos == other.pinPointScreenPos && worldSpacePinPoint == other.worldSpacePinPoint &&
           Near(canvasGroupAlpha, other.canvasGroupAlpha);
}

Ref<MeshFilter> MapPin::MeshFilter() {
    if (!meshFilter) meshFilter = GetComponent<Praxim::MeshFilter>();
    return meshFilter;
}

std::shared_ptr<Mesh3D> MapPin::Mesh() {
    if (mesh) return mesh;
    const Ref<Praxim::MeshFilter> filter = MeshFilter();
    if (!filter) return nullptr;
    // A mesh already on the filter is taken over and rewritten in place, so whatever else shares
    // it changes too. A new one is made only when the filter has none.
    mesh = filter->SharedMesh();
    if (!mesh) {
        mesh = std::make_shared<Mesh3D>();
        mesh->SetName("Map pin");
        filter->SetSharedMesh(mesh);
    }
    return mesh;
}

Rect MapPin::GetScreenRect(const RectTransform& rectangle) const {
    const Ref<Canvas> canvas = rectangle.GetComponentInParent<Canvas>(Inactive::Include);
    if (!canvas) {
        Logger::Warning(fmt::format("MapPin: No Canvas found for {}", rectangle.Object().Name()), &rectangle);
        return {};
    }
    // Corners on an overlay canvas already count as screen pixels and need no camera. Without a
    // world camera the corners of other canvases are also taken as they stand.
    const Ref<Camera> camera =
        canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : canvas->WorldCamera();
    // Starting from the opposite extremes lets the first corner set both ends. The result is the
    // upright box around the corners: a square of side 100 turned by 45 degrees on the screen
    // gives about 141 by 141.
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : rectangle.WorldCorners()) {
        const Vector2 point(camera ? camera->WorldToScreenPoint(corner) : corner);
        if (_debug) {
            Logger::Info(fmt::format("GetScreenRect.{}: ({}, {}) ({})", camera ? "Other" : "ScreenSpaceOverlay",
                                     point.x, point.y, rectangle.Object().Name()));
        }
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Rect::FromCorners(low, high);
}

Vector3 MapPin::ClampFit(Vector3 vector, Rect rectangle) {
    // Each factor comes to limit / component, so 1920 against a limit of 960 gives 0.5. The
    // smaller factor scales both x and y, which keeps the direction: (1920, 270) in a box from
    // (-960, -540) to (960, 540) becomes (960, 135). The box must hold the origin; then a
    // component below the lower limit cannot be zero.
    const auto factor = [](float component, float low, float high) {
        if (component < low) return 1 - (component - low) / component;
        if (component > high && std::abs(component) > Tolerance) return 1 - (component - high) / component;
        return 1.0f;
    };
    const float scale = std::min(factor(vector.x, rectangle.Min().x, rectangle.Max().x),
                                 factor(vector.y, rectangle.Min().y, rectangle.Max().y));
    return {vector.x * scale, vector.y * scale, vector.z};
}

Vector3 MapPin::ShortenTowards(Rect rectangle, Vector3 point, float longest) {
    // The stem runs from the label's nearest point to the given one. With a longest of 108, a stem
    // of 540 is cut to a fifth. A point inside the label has a stem of 0 and comes back unchanged,
    // before the division.
    const Vector2 nearest = glm::clamp(Vector2(point), rectangle.Min(), rectangle.Max());
    const Vector2 stem = Vector2(point) - nearest;
    const float length = glm::length(stem);
    if (length <= longest) return point;
    const Vector2 end = nearest + stem * (longest / length);
    return {end.x, end.y, point.z};
}

Vector3 MapPin::PinPosition() const {
    return _pinPoint ? _pinPoint->Position() : Vector3();
}

MapPin::Watched MapPin::Observe() const {
    Watched now{
        .startColor = _startColor,
        .endColor = _endColor,
        .pinPosition = PinPosition(),
        .screenRect = GetScreenRect(*_rectTarget),
        .endWidth = _endWidth,
        .offset = _offset,
        .widthPercentage = _widthPercentage,
        .zOffset = _zOffset,
        .sideSelection = _worldSpaceSideSelection,
        .guiMode = _guiMode,
        .forcedSide = _forcedSide,
        .screenResolution = glm::ivec2(_cameraRef->PixelSize()),
        // A pin on the screen moves by these two alone.
        .pinPointScreenPos = _pinPointScreenPos,
        .worldSpacePinPoint = isWorldSpacePinPoint,
        .canvasGroupAlpha = canvasGroupAlpha,
    };
    now.cameraPosition = _cameraRef->GetTransform().Position();
    now.cameraRotation = _cameraRef->GetTransform().Rotation();
    now.cameraFov = _cameraRef->FieldOfView();
    return now;
}

void MapPin::OnLateUpdate() {
    const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    if (renderer && renderer != _meshRenderer) _meshRenderer = renderer;
    if (const auto filter = GetComponent<Praxim::MeshFilter>(); filter && filter != meshFilter) {
        meshFilter = filter;
        // Mesh() would otherwise go on returning the old filter's mesh, and the new filter would
        // get nothing.
        mesh = nullptr;
    }
    if (_attemptOverrideCamera) _cameraRef = Camera::Main();
    // While a reference is missing this logs on each late update and leaves the mesh as it was
    // last built.
    if (!_cameraRef || !_pinPoint || !_rectTarget) {
        Logger::Error("<b>Cannot render without referencer to both camera and a target.</b>", this);
        return;
    }
    const bool targetActive = _rectTarget->Object().ActiveInHierarchy();
    // The renderer is touched only when the label's state changes, so between changes a switch
    // made elsewhere stays.
    if (targetActive != lastTargetActiveInHierarchy) {
        lastTargetActiveInHierarchy = targetActive;
        if (_meshRenderer) _meshRenderer->SetEnabled(targetActive);
    }
    if (!targetCanvasGroup) targetCanvasGroup = _rectTarget->GetComponent<CanvasGroup>();
    if (targetCanvasGroup) {
        lastCanvasGroupAlpha = canvasGroupAlpha;
        canvasGroupAlpha = targetCanvasGroup->Alpha();
    }
    const Watched now = Observe();
    if (last && last->Matches(now)) return;
    ReCalculateMesh();
    // Stored only after a rebuild, not on a match, so slow drifts add up against the values last
    // built from: alpha steps of 0.00004 pass twice, and the third, 0.00012 away, rebuilds.
    last = Observe();
}

void MapPin::ReCalculateMesh() {
    if (_debug) Logger::Info("MapPin.RecalculateMesh." + Object().Name() + "." + _rectTarget->Object().Name());
    alphaModifiedStartColor = _startColor;
    alphaModifiedEndColor = _endColor;
    // The alpha goes into copies, so the set colours stay whole and repeated rebuilds do not fade
    // them further. A start alpha of 0.8 under a group alpha of 0.5 gives 0.4.
    if (targetCanvasGroup) {
        canvasGroupAlpha = targetCanvasGroup->Alpha();
        alphaModifiedStartColor.a *= canvasGroupAlpha;
        alphaModifiedEndColor.a *= canvasGroupAlpha;
    }
    if (_guiMode == GUIMode::WorldSpace) {
        PlaceInWorld();
    } else {
        PlaceOnCamera(*_cameraRef);
    }
    const std::shared_ptr<Mesh3D> target = Mesh();
    if (!target) {
        Logger::Error("Could not access or create a mesh", this);
        return;
    }
    // The mesh is drawn where the object is: the wedge's world points go in as the object's own, so that it shows
    // where it was worked out wherever the object stands.
    const Matrix4 toLocal = glm::inverse(GetTransform().LocalToWorld());
    std::vector<Vector3> vertices;
    for (const Vector3& world : _vertices) vertices.push_back(Vector3(toLocal * Vector4(world, 1)));
    target->Clear();
    target->SetVertices(std::move(vertices));
    // Vertices 0 and 1 lie at the pin, 2 and 3 on the label's side. So v runs from 0 at the pin to
    // 1 at the label, and the end colour belongs to the pin. Both placing methods must keep this
    // order.
    target->SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    target->SetTriangles({3, 2, 0, 0, 1, 2});
    target->SetColors({alphaModifiedEndColor, alphaModifiedEndColor, alphaModifiedStartColor, alphaModifiedStartColor});
    target->RecalculateNormals();
    target->RecalculateBounds();
}

void MapPin::PlaceOnCamera(Camera& camera) {
    const Rect screenRect = GetScreenRect(*_rectTarget);
    const Vector2 screen = camera.PixelSize();
    // A screen pin is given as a fraction of the screen: (0.5, 0.5) at 1920 by 1080 becomes (960,
    // 540).
    Vector3 pin = isWorldSpacePinPoint ? camera.WorldToScreenPoint(PinPosition())
                                       : Vector3(_pinPointScreenPos.x * screen.x, _pinPointScreenPos.y * screen.y, 0);
    if (_guiMode == GUIMode::CameraFPS) {
        const Transform& eye = camera.GetTransform();
        const Vector3 forward = Forward(eye);
        const Vector3 inFrontOfMe = eye.Position() + forward;
        const Vector3 relative = inFrontOfMe - PinPosition();
        // Taking out the part along the view leaves the pin's sideways offset from the point one
        // unit ahead. Added to that point, it stays in front of the camera, so a pin behind is not
        // mirrored when projected.
        const Vector3 projected = -(relative - forward * glm::dot(relative, forward));
        pin = {std::clamp(pin.x, 0.0f, screen.x), std::clamp(pin.y, 0.0f, screen.y), std::abs(pin.z)};
        const Vector3 viewport = camera.WorldToViewportPoint(PinPosition());
        // The test on z is needed because a point behind the camera can still land between 0 and 1
        // in x and y.
        const bool offScreen = viewport.z < 0 || viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1;
        if (isWorldSpacePinPoint && offScreen) {
            const Vector2 half = screen / 2.0f;
            // Measured from the middle of the screen, so that ClampFit pulls the point in toward
            // the middle.
            const Vector3 p = camera.WorldToScreenPoint(inFrontOfMe + projected) - Vector3(half, 0);
            const Vector3 q = ClampFit(p, Rect::FromCorners(-half, half));
            // Tells how much the clamp took off sideways, in half widths. On a screen 1920 wide,
            // p.x of 1920 cut to 960 gives 1, and the pin keeps the clamped height. With nothing
            // taken off it is 0, and the pin goes to the bottom edge; values between blend the
            // two.
            const float along = std::clamp((std::abs(p.x) - std::abs(q.x)) / half.x, 0.0f, 1.0f);
            pin = {half.x + q.x, half.y + glm::mix(-half.y, q.y, along), q.z};
            // On a screen 1080 high the stem is at most 108 pixels long.
            pin = ShortenTowards(screenRect, pin, OffScreenStem * screen.y);
        }
    }
    // Pin and corners share this one depth, so the wedge lies flat across the view, _zOffset
    // beyond the near plane.
    const float depth = camera.NearPlane() + _zOffset;
    pin.z = depth;

    const Vector3 topRight(screenRect.Max().x - 1, screenRect.Max().y - 1, depth);
    const Vector3 topLeft(screenRect.Min().x, screenRect.Max().y - 1, depth);
    const Vector3 bottomRight(screenRect.Max().x - 1, screenRect.Min().y + 1, depth);
    const Vector3 bottomLeft(screenRect.Min().x + 1, screenRect.Min().y + 1, depth);
    // Points from the pin to the label's centre: both parts above zero mean the pin is below and
    // to the left, so the bottom left corner is nearest.
    const Vector2 delta = screenRect.Center() - Vector2(pin);
    // The corner nearest the pin, its neighbour along a horizontal side and along a vertical one, and the side
    // whose wedge must turn over so that its triangles face the camera.
    struct Choice {
        Vector3 corner, horizontal, vertical;
        bool flipHorizontal, flipVertical;
        /// Whether the neighbour whose angle must be the wider one to win is the vertical one.
        bool preferVertical;
    };
    const Choice choice = delta.x > 0 && delta.y > 0 ? Choice{bottomLeft, bottomRight, topLeft, false, true, false}
                          : delta.x > 0              ? Choice{topLeft, topRight, bottomLeft, false, true, true}
                          : delta.y > 0              ? Choice{bottomRight, bottomLeft, topRight, true, false, false}
                                                     : Choice{topRight, topLeft, bottomRight, true, false, false};
    // Both angles are measured at the pin. Equal ones go to the vertical side, except where
    // preferVertical is set; there the vertical angle must be truly wider, and a tie goes to the
    // horizontal side.
    const float angleHorizontal = UnsignedAngle(choice.corner - pin, choice.horizontal - pin);
    const float angleVertical = UnsignedAngle(choice.corner - pin, choice.vertical - pin);
    // The side seen under the wider angle faces the pin more squarely.
    bool horizontal = choice.preferVertical ? !(angleVertical > angleHorizontal) : angleHorizontal > angleVertical;
    // Overrides the angles but not the corner, so the forced side is still the one that meets the
    // corner nearest the pin.
    if (_forcedSide == ForcedSide::TopOrBottom) horizontal = true;
    if (_forcedSide == ForcedSide::LeftOrRight) horizontal = false;
    const Vector3 other = horizontal ? choice.horizontal : choice.vertical;

    const float length = horizontal ? std::abs(choice.corner.x - other.x) : std::abs(choice.corner.y - other.y);
    // The unused length at each end: a side of 200 at 50 percent leaves 50, so the wedge covers 50
    // to 150.
    const float slack = (1 - _widthPercentage * 0.01f) * length / 2;
    // Corners that coincide would make normalize divide by zero, so they get no direction at all.
    const Vector3 towardOther =
        glm::length(other - choice.corner) > 0 ? glm::normalize(other - choice.corner) : Vector3();
    // Moves the base within the slack: in the example above an offset of 100 shifts it by 50, to
    // 100 to 200, flush with the end of the side.
    const Vector3 shift = (horizontal ? Vector3(1, 0, 0) : Vector3(0, 1, 0)) * (_offset * 0.01f * slack);
    const Vector3 cornerEnd = choice.corner + towardOther * slack + shift;
    const Vector3 otherEnd = other - towardOther * slack + shift;

    const float sign = (horizontal ? choice.flipHorizontal : choice.flipVertical) ? -1.0f : 1.0f;
    // The sign swaps the two pin points, which turns the wedge over. _endWidth is in pixels and
    // lies across the screen whichever side was chosen.
    const Vector3 pin0(pin.x - sign * _endWidth / 2, pin.y, pin.z);
    const Vector3 pin1(pin.x + sign * _endWidth / 2, pin.y, pin.z);
    _vertices = {camera.ScreenToWorldPoint(pin0), camera.ScreenToWorldPoint(pin1), camera.ScreenToWorldPoint(otherEnd),
                 camera.ScreenToWorldPoint(cornerEnd)};
}

void MapPin::PlaceInWorld() {
    const std::array<Vector3, 4> corners = _rectTarget->WorldCorners();
    const Vector3 bottomLeft = corners[0], topLeft = corners[1], topRight = corners[2], bottomRight = corners[3];
    // Half of the label's width and height as world vectors, so the wedge follows a label that is
    // turned or tilted.
    const Vector3 h = (topRight - topLeft) / 2.0f, v = (topLeft - bottomLeft) / 2.0f;
    const float w = _widthPercentage * 0.01f, k = _offset * 0.01f;
    Vector3 centre, half;
    switch (_worldSpaceSideSelection) {
        // The offset moves the centre by k * h, and the last line of this method takes k * half
        // back. At 50 percent width and an offset of 100 the base runs from topLeft + h to
        // topRight, flush with the end.
        case WorldSpaceSideSelection::Top: centre = topLeft + h + k * h, half = w * h; break;
        case WorldSpaceSideSelection::Bottom: centre = bottomLeft + h + k * h, half = w * h; break;
        case WorldSpaceSideSelection::Left: centre = bottomLeft + v + k * v, half = w * v; break;
        case WorldSpaceSideSelection::Right: centre = bottomRight + v + k * v, half = w * v; break;
        // A value outside the four sides throws, as centre and half would otherwise be used
        // without having been set.
        default: throw ArgumentOutOfRangeException("_worldSpaceSideSelection");
    }
    const Vector3 pin = PinPosition();
    // Both pin vertices coincide here, so the wedge ends in a point and _endWidth has no effect.
    _vertices = {pin, pin, centre - half - k * half, centre + half - k * half};
}

void MapPin::OnDisabled() {
    // The filter is emptied only if it still holds this pin's mesh; another one put there since
    // stays.
    if (const Ref<Praxim::MeshFilter> filter = MeshFilter(); filter && filter->SharedMesh() == mesh) {
        filter->SetSharedMesh(nullptr);
    }
    mesh = nullptr;
    // Without this, a pin that had not moved would match the old snapshot once enabled again, and
    // its mesh would not be rebuilt.
    last.reset();
}

void MapPin::OnDestroyed() {
    mesh = nullptr;
}

}  // namespace Praxim
