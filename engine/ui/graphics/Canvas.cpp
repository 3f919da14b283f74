/*
 * Keeps a root canvas fitted to the screen and tells the canvas system when its layers must be
 * sorted again. Enabling, disabling, reparenting and the setters defined here go through Changed,
 * while OnUpdate refits as well, so that a moved parent or a new screen size is followed too. A
 * scaler on the root turns the screen size first into the area covered and then into a scale, and
 * nested canvases read both from that root.
 */
#include "engine/ui/graphics/Canvas.h"

#include <cmath>

#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CanvasSystem.h"

namespace Praxim {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Base<Component>()
        .Field("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
        .Field("pixelPerfect", &Canvas::pixelPerfect)
        .Field("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
        .Field("worldCamera", &Canvas::worldCamera, &Canvas::SetWorldCamera)
        .Field("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance)
        .Field("pixelsPerUnit", &Canvas::pixelsPerUnit);
}

void Canvas::SetRenderMode(RenderMode value) {
    // The exchange yields the old value, so setting the same mode again does not cause a new
    // sorting.
    if (std::exchange(renderMode, value) != value) Changed();
}

void Canvas::SetWorldCamera(Ref<Camera> value) {
    if (std::exchange(worldCamera, value) != value) Changed();
}

void Canvas::SetPlaneDistance(float value) {
    if (std::exchange(planeDistance, value) != value) Changed();
}

// A nested canvas answers false whatever its mode, and so does a camera canvas without a camera,
// which is then layered as an overlay.
bool Canvas::IsInWorld() const {
    return IsRoot() &&
           (renderMode == RenderMode::WorldSpace || (renderMode == RenderMode::ScreenSpaceCamera && worldCamera));
}

void Canvas::SetSortingOrder(int value) {
    if (std::exchange(sortingOrder, value) != value) Changed();
}

void Canvas::SetOverrideSorting(bool value) {
    if (std::exchange(overrideSorting, value) != value) Changed();
}

bool Canvas::IsRoot() const {
    // The search starts at the parent, since one from this object would find this canvas itself.
    const SceneObject* parent = Object().ParentOrNull();
    return !parent || !parent->GetComponentInParent<Canvas>(Inactive::Include);
}

Ref<Canvas> Canvas::RootCanvas() {
    // The list runs upwards from this object and holds at least this canvas, so it has a last
    // entry, which is the topmost.
    return GetComponentsInParent<Canvas>(Inactive::Include).back();
}

float Canvas::ScaleFactor() const {
    const Ref<Canvas> root = GetComponentsInParent<Canvas>(Inactive::Include).back();
    const Ref<CanvasScaler> scaler = root->GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFor(scaler->AreaFor(CanvasSystem::Current().ScreenSize())) : 1;
}

Vector2 Canvas::ScreenArea() const {
    const Ref<Canvas> root = GetComponentsInParent<Canvas>(Inactive::Include).back();
    const Ref<CanvasScaler> scaler = root->GetComponent<CanvasScaler>();
    const Vector2 screen = CanvasSystem::Current().ScreenSize();
    return scaler && scaler->Enabled() ? scaler->AreaFor(screen) : screen;
}

void Canvas::OnEnabled() {
    CanvasSystem::Current().Add(*this);
    Changed();
}

void Canvas::OnDisabled() {
    CanvasSystem::Current().Remove(*this);
    Changed();
}

void Canvas::OnParentChanged() {
    Changed();
}

void Canvas::Changed() {
    CanvasSystem::Current().layersOutdated = true;
    Object().MarkChanged();
    FitToScreen();
}

// Nested and world canvases keep the placement they were given; for the others, whatever was set
// by hand is overwritten here.
void Canvas::FitToScreen() {
    if (!IsActiveAndEnabled() || !IsRoot() || renderMode == RenderMode::WorldSpace) return;
    const Vector2 screen = CanvasSystem::Current().ScreenSize();
    const float scale = ScaleFactor();
    Vector2 center = screen / 2.0f;
    if (const SceneObject* parent = Object().ParentOrNull()) {
        const RectTransform& space = parent->GetRectTransform();
        // Brings the screen's centre into the parent's space and counts it from the centre of the
        // parent's rectangle. Without a parent the position is the screen's centre itself, (960,
        // 540) on a screen of 1920 by 1080.
        center = Vector2(space.InverseTransformPoint({center, 0})) - space.GetRect().Center();
    }
    GetTransform().SetLocalScale(Vector3(scale));
    // The size is divided by the scale because the local scale multiplies it again: 540 by 960
    // pixels at scale 0.5 make 1080 by 1920 units.
    GetRectTransform().SetPlacement({.anchoredPosition = center, .sizeDelta = ScreenArea() / scale});
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
    type.Base<Component>()
        .Field("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::SetReferenceResolution)
        .Field("matchHeight", &CanvasScaler::matchHeight, &CanvasScaler::SetMatchHeight)
        .Field("widestAspect", &CanvasScaler::widestAspect, &CanvasScaler::SetWidestAspect);
}

void CanvasScaler::SetWidestAspect(float value) {
    widestAspect = value;
    Apply();
}

Vector2 CanvasScaler::AreaFor(Vector2 screenSize) const {
    // With a widest aspect of 0.75, a screen of 1600 by 1000 gives an area of 750 by 1000, while
    // one of 700 by 1000 is taken whole.
    if (widestAspect <= 0 || screenSize.x <= screenSize.y * widestAspect) return screenSize;
    return {screenSize.y * widestAspect, screenSize.y};
}

void CanvasScaler::SetReferenceResolution(Vector2 value) {
    referenceResolution = value;
    Apply();
}

void CanvasScaler::SetMatchHeight(float value) {
    matchHeight = value;
    Apply();
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    const Vector2 ratio = screenSize / referenceResolution;
    // A geometric blend of both ratios: with ratios of 2 and 0.5 and a match of 0.5, the scale is
    // 1. A reference side of zero can make the result infinite or not a number, and the scale then
    // falls back to 1.
    const float scale = std::pow(ratio.x, 1 - Clamp01(matchHeight)) * std::pow(ratio.y, Clamp01(matchHeight));
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

void CanvasScaler::Apply() {
    // On a nested canvas this changes nothing, as FitToScreen leaves at once when the canvas is
    // not a root.
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->FitToScreen();
}

}  // namespace Praxim
