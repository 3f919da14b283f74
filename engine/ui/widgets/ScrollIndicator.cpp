/*
 * Draws a rounded bar along the bottom or right edge of the viewport for an axis that has
 * something to scroll. Show copies the state of both axes, which FillMesh later turns into bars,
 * and makes the tint opaque; FadeWhenIdle fades it out after a pause. Time is unscaled throughout.
 */
#include "engine/ui/widgets/ScrollIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Shapes.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

constexpr float Thickness = 9;
constexpr float Margin = 9;
constexpr float ShortestLength = 72;
constexpr float LingerSeconds = 0.5f;
constexpr float FadeSeconds = 0.25f;
constexpr Color Hidden = Color::White().WithAlpha(0);

}  // namespace

Ref<ScrollIndicator> ScrollIndicator::Create(SceneObject& viewport, Color color) {
    const auto object = SceneObject::Create("ScrollIndicator", viewport);
    object->GetRectTransform().SetPlacement(RectPlacement::Stretched());
    const auto indicator = object->AddComponent<ScrollIndicator>();
    indicator->SetColor(color);
    indicator->SetTakesHits(false);
    return indicator;
}

void ScrollIndicator::Show(const std::array<ScrollAxis, 2>& state) {
    if (!IsActiveAndEnabled()) return;
    axes = state;
    shownAt = Time::UnscaledNow();
    MarkMeshDirty();
    SetTint(Color::White());
    // One waiting routine is enough: it reads shownAt again in every frame, so each further call
    // puts off the fade.
    if (!lingering.IsRunning()) lingering = StartRoutine(FadeWhenIdle());
}

void ScrollIndicator::FillMesh(Mesh& mesh) {
    const Rect& rect = GetRectTransform().GetRect();
    for (const int along : {0, 1}) {
        const ScrollAxis& axis = axes[along];
        const float track = axis.ViewSize - 2 * Margin;
        // A track under 72 units, so a view under 90, could not hold the shortest bar.
        if (axis.Range <= 0 || track < ShortestLength) continue;

        const float share = axis.ViewSize / (axis.ViewSize + axis.Range);
        const float length = std::max(track * share, ShortestLength);
        // Stretching past an end shortens the bar by the overshoot, while Clamp01 keeps it against
        // that end. With view and range both 1000 and offset 500, the track is 982, the bar 491,
        // and it starts 254.5 from the edge.
        const float squeezed = std::max(length - std::abs(axis.Overshoot()), 2 * Thickness);
        const float start = rect.Min()[along] + Margin + (track - squeezed) * Clamp01(axis.Offset / axis.Range);
        const Rect bar = along == 0 ? Rect{start, rect.y + Margin, squeezed, Thickness}
                                    : Rect{rect.Max().x - Margin - Thickness, start, Thickness, squeezed};
        Shapes::AddRoundedRect(mesh, bar, Thickness, MakeBrush());
    }
}

void ScrollIndicator::OnEnabled() {
    Graphic::OnEnabled();
    SetTint(Hidden);
}

Routine ScrollIndicator::FadeWhenIdle() {
    while (Time::UnscaledNow() < shownAt + LingerSeconds) co_await NextFrame();
    FadeTint(Hidden, FadeSeconds);
}

}  // namespace Praxim
