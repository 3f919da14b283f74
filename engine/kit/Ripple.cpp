#include "engine/kit/Ripple.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Time.h"
#include "engine/ui/events/HitArea.h"
#include "engine/ui/events/Selectable.h"
#include "engine/ui/graphics/BoxGraphic.h"

namespace Praxim {
namespace {

constexpr float SpreadSeconds = 0.4f;
constexpr float FadeSeconds = 0.35f;
constexpr float WashShare = 0.4f;
constexpr int Segments = 96;

Vector2 NearestWithin(const Rect& rect, CornerRadii radii, Vector2 point) {
    const bool isLeft = point.x < rect.Center().x;
    const float corner = point.y > rect.Center().y ? (isLeft ? radii.topLeft : radii.topRight)
                                                   : (isLeft ? radii.bottomLeft : radii.bottomRight);
    const float radius = std::min({corner, rect.width / 2, rect.height / 2});
    const Vector2 core = glm::clamp(point, rect.Min() + radius, rect.Max() - radius);
    const float distance = glm::distance(core, point);
    return distance <= radius ? point : core + (point - core) * (radius / distance);
}

/// What a disc and a rounded rectangle have in common: the disc's rim is pressed into the rectangle, which spares a
/// mask.
void AddClippedDisc(Mesh& mesh, Vector2 center, float radius, const Rect& rect, CornerRadii radii, Color color) {
    const int hub = mesh.AddVertex({NearestWithin(rect, radii, center), color});
    for (int i = 0; i < Segments; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * i / Segments;
        mesh.AddVertex(
            {NearestWithin(rect, radii, center + radius * Vector2(std::cos(angle), std::sin(angle))), color});
    }
    for (int i = 0; i < Segments; ++i) mesh.AddTriangle(hub, hub + 1 + i, hub + 1 + (i + 1) % Segments);
}

}  // namespace

void Ripple::Describe(TypeBuilder<Ripple>& type) {
    type.Base<MeshEffect>()
        .Field("color", &Ripple::color)
        .Field("highlight", &Ripple::highlight)
        .Field("startAlpha", &Ripple::startAlpha)
        .Field("endAlpha", &Ripple::endAlpha)
        .Field("radius", &Ripple::radius)
        .Method("Clear", &Ripple::Clear);
}

void Ripple::Clear() {
    waves.clear();
    MarkMeshDirty();
}

void Ripple::OnPointerDown(const PointerData& pointer) {
    if (const auto control = GetComponent<Selectable>(); control && !control->IsInteractable()) return;
    waves.push_back({GetTransform().InverseTransformPoint({pointer.Position, 0})});
    if (!animation.IsRunning()) animation = StartRoutine(Animate());
}

void Ripple::OnPointerUp(const PointerData&) {
    for (Wave& wave : waves) wave.isHeld = false;
}

void Ripple::ModifyMesh(Mesh& mesh, const Graphic& graphic) {
    const Rect& rect = GetRectTransform().GetRect();
    if (waves.empty() || rect.IsEmpty()) return;
    const auto* box = dynamic_cast<const BoxGraphic*>(&graphic);
    const CornerRadii radii = radius.value_or(box ? box->Radius() : 0);

    mesh.UseTexture(nullptr);
    for (const Wave& wave : waves) {
        const float eased = 1 - std::pow(1 - wave.spread, 2.0f);
        const float alpha = Lerp(startAlpha, endAlpha, eased) * (1 - wave.faded) * color.a;
        const float farthest = glm::length(glm::max(wave.origin - rect.Min(), rect.Max() - wave.origin));
        if (highlight == Highlight::WhilePressed) {
            Shapes::AddRoundedRect(mesh, rect, radii, {color.WithAlpha(alpha * WashShare)});
        }
        AddClippedDisc(mesh, wave.origin, Lerp(0.1f, 1.05f, eased) * farthest, rect, radii, color.WithAlpha(alpha));
    }
}

void Ripple::OnCreated() {
    HitArea::Ensure(Object());
}

Routine Ripple::Animate() {
    while (!waves.empty()) {
        for (Wave& wave : waves) {
            if (wave.spread < 1 || !wave.isHeld) MarkMeshDirty();
            wave.spread = Clamp01(wave.spread + Time::UnscaledDeltaTime() / SpreadSeconds);
            if (!wave.isHeld) wave.faded += Time::UnscaledDeltaTime() / FadeSeconds;
        }
        std::erase_if(waves, [](const Wave& wave) { return wave.faded >= 1; });
        co_await NextFrame();
    }
}

}  // namespace Praxim
