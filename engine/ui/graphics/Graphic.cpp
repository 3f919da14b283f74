/*
 * Decides when a graphic's mesh has to be filled again, and fills it. Setters, resizing and mesh
 * effects mark it dirty; `Prepare` and `GetMesh` later run `Refill`, in which `FillMesh` comes
 * first and the object's active effects after it. `Prepare` also refills when the pixel size or
 * the uprightness has changed. The tint stays outside the mesh, so a fade merely reports the
 * object as changed.
 */
#include "engine/ui/graphics/Graphic.h"

#include <cmath>

#include "engine/reflection/KnownCast.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rects.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Canvas.h"

namespace Praxim {
namespace {

// One over the longer axis, so at scale 2 a pixel measures 0.5 units. Clamping keeps the result
// between 1/64 and 64, and a scale of zero gives 1.
float PixelSizeAt(const Placement& placement) {
    constexpr float Limit = 64;
    const float scale = std::max(glm::length(placement.XAxis), glm::length(placement.YAxis));
    return scale > 0 ? 1 / std::clamp(scale, 1 / Limit, Limit) : 1;
}

bool WithinFactor(float a, float b, float factor) {
    return a <= b * factor && b <= a * factor;
}

void ForEachEffect(const SceneObject& object, FunctionRef<void(MeshEffect&)> visit) {
    // By index, since an effect may add a component.
    for (size_t i = 0; i < object.ComponentList().size(); ++i) {
        auto* effect = KnownCast<MeshEffect*>(object.ComponentList()[i].get());
        if (effect && effect->IsActiveAndEnabled()) visit(*effect);
    }
}

}  // namespace

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Base<Component>()
        .Field("color", &Graphic::color, &Graphic::SetColor)
        .Field("takesHits", &Graphic::takesHits)
        .Field("hitMargin", &Graphic::hitMargin);
}

void Graphic::SetColor(Color value) {
    SetAndRefill(color, value);
}

void Graphic::SetTint(Color value) {
    fading.Stop();
    if (std::exchange(tint, value) != value) Object().MarkChanged();
    fadeTarget.reset();
}

void Graphic::FadeTint(Color target, float seconds) {
    if (!(seconds > 0) || !IsActiveAndEnabled() || tint == target) return SetTint(target);
    fading.Stop();
    fadeTarget = target;
    fading = StartRoutine(Fade(target, seconds));
}

Routine Graphic::Fade(Color target, float seconds) {
    const Color from = tint;
    for (float elapsed = 0; elapsed < seconds; elapsed += Time::UnscaledDeltaTime()) {
        tint = Lerp(from, target, elapsed / seconds);
        Object().MarkChanged();
        co_await NextFrame();
    }
    // The loop ends short of the target: 0.25 s at 0.1 s a frame gives shares of 0, 0.4 and 0.8.
    // This call sets it exactly and clears `fadeTarget`.
    SetTint(target);
}

Rect Graphic::HitRect() const {
    return Rects::Grown(GetRectTransform().GetRect(), hitMargin);
}

Ref<Canvas> Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>(Inactive::Include);
}

void Graphic::MarkMeshDirty() {
    meshDirty = true;
    if (IsActiveAndEnabled()) Object().MarkChanged();
}

const Mesh& Graphic::GetMesh() {
    // No screen placement is at hand here, so the pixel size comes from the world transform;
    // `Prepare` refills if the screen's differs.
    if (meshDirty) Refill(Placement::From(GetTransform().LocalToWorld()));
    return mesh;
}

Rect Graphic::SnappedRect() const {
    const Rect& rect = GetRectTransform().GetRect();
    if (rect.IsEmpty()) return rect;
    // With a pixel size of 0.5, a height of 10.3 is 20.6 pixels, rounded to 21 and so 10.5 units;
    // the top stays and the lower edge moves down by 0.2.
    const Vector2 size = glm::max(glm::round(rect.Size() / pixelSize), 1.0f) * pixelSize;
    return {rect.x, rect.Max().y - size.y, size.x, size.y};
}

Brush Graphic::MakeBrush() const {
    return {.Color = color, .Pixel = pixelSize, .Area = GetRectTransform().GetRect()};
}

void Graphic::OnEnabled() {
    MarkMeshDirty();
}

void Graphic::OnDisabled() {
    if (fadeTarget) SetTint(*fadeTarget);
    // Lets go of its textures.
    mesh.Clear();
    meshDirty = true;
    // Makes the next `Prepare` count as steady, whatever the scale was before.
    drawnPixelSize = 0;
    Object().MarkChanged();
}

void Graphic::OnRectResized() {
    MarkMeshDirty();
}

Rect Graphic::Reach() {
    std::optional<Rect> bounds = EstimateBounds();
    // The estimate leaves the effects out, so each one grows it in turn; the bounds of a filled
    // mesh already include them.
    if (bounds) ForEachEffect(Object(), [&](MeshEffect& effect) { bounds = effect.Grow(*bounds); });
    return Rects::Enclosing(HitRect(), bounds ? *bounds : GetMesh().Bounds());
}

bool Graphic::Prepare(Placement& placement) {
    constexpr float Same = 1.001f, Near = 1.25f;
    const float wanted = PixelSizeAt(placement);
    const bool steady = drawnPixelSize == 0 || WithinFactor(wanted, drawnPixelSize, Same);
    drawnPixelSize = wanted;
    // If the scale goes from 1 to 1.1 between two frames, 1 against 0.909 is within 1.25 and the
    // mesh is kept. Once the scale rests, the next call is steady, the limit drops to 1.001 and
    // the mesh is refilled.
    if (meshDirty || upright != placement.IsUpright() || !WithinFactor(wanted, pixelSize, steady ? Same : Near)) {
        Refill(placement);
    }
    if (steady && upright && SnapsToPixels()) {
        const Rect& rect = GetRectTransform().GetRect();
        const Vector2 corner = placement.Apply(Vector2(rect.x, rect.Max().y));
        // Not quite a half, so that corners which lie between two pixels do not flicker with rounding errors.
        placement.Origin += glm::floor(corner + 0.51f) - corner;
    }
    return steady;
}

void Graphic::Refill(const Placement& placement) {
    pixelSize = PixelSizeAt(placement);
    upright = placement.IsUpright();
    // Cleared before the fill, so that a mark set while filling survives it.
    meshDirty = false;
    mesh.Clear();
    const auto fill = [this] {
        mesh.UseTexture(MainTexture());
        FillMesh(mesh);
        const Rect opaque = mesh.OpaqueArea();
        bool kept = true;
        ForEachEffect(Object(), [&](MeshEffect& effect) {
            effect.ModifyMesh(mesh, *this);
            kept &= effect.KeepsOpaqueArea();
        });
        mesh.SetOpaqueArea(kept ? opaque : Rect());
    };
    // A failed fill leaves an empty mesh that is not dirty: it is not tried again until something
    // marks it or the placement asks for a refill.
    if (!Guarded(fill, this)) mesh.Clear();
}

void MeshEffect::Describe(TypeBuilder<MeshEffect>& type) {
    type.Base<Component>();
}

void MeshEffect::MarkMeshDirty() {
    for (const Ref<Graphic>& graphic : GetComponents<Graphic>()) graphic->MarkMeshDirty();
}

}  // namespace Praxim
