#include "framework/styling/graphics/MaterialShadowCoordinator.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/styling/graphics/Shadows.h"

namespace Praxim {
namespace {

constexpr float MaxElevation = 24, MaxRoundedSquareElevation = 4;
constexpr const char* LayerNames[]{"AmbientLightShadow", "KeyLight1Shadow", "KeyLight2Shadow"};
constexpr int UiLayer = 5;

Color Shade(float alpha) {
    return Color::Black().WithAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

struct LayerValues {
    Vector2 offset;
    float blur, spread;
    Color color;
};

}  // namespace

void MaterialShadowCoordinator::Describe(TypeBuilder<MaterialShadowCoordinator>& type) {
    type.Base<Component>()
        .Field("elevation", &MaterialShadowCoordinator::elevation, &MaterialShadowCoordinator::SetElevation)
        .Field("alphaMultiplier", &MaterialShadowCoordinator::alphaMultiplier,
               &MaterialShadowCoordinator::SetAlphaMultiplier)
        .Field("isCircleShadow", &MaterialShadowCoordinator::isCircleShadow,
               &MaterialShadowCoordinator::SetIsCircleShadow)
        .Field("isRoundedSquare", &MaterialShadowCoordinator::isRoundedSquare,
               &MaterialShadowCoordinator::SetIsRoundedSquare)
        .Method("ForceUpdateShadow", &MaterialShadowCoordinator::ForceUpdateShadow);
}

MaterialShadowCoordinator::MaterialShadowCoordinator() = default;
MaterialShadowCoordinator::~MaterialShadowCoordinator() = default;

void MaterialShadowCoordinator::SetElevation(float value) {
    if (std::abs(value) < 0.0001f) {
        SetShadowsActive(false);
        elevation = 0;
        return;
    }
    SetShadowsActive(true);
    value = std::clamp(value, 0.0f, isRoundedSquare ? MaxRoundedSquareElevation : MaxElevation);
    if (std::exchange(elevation, value) != value) UpdateShadows(false);
}

void MaterialShadowCoordinator::SetAlphaMultiplier(float value) {
    value = std::clamp(value, 0.0f, 10.0f);
    if (std::exchange(alphaMultiplier, value) != value) UpdateShadows(false);
}

void MaterialShadowCoordinator::SetIsCircleShadow(bool value) {
    if (std::exchange(isCircleShadow, value) != value) UpdateShadows(true);
}

void MaterialShadowCoordinator::SetIsRoundedSquare(bool value) {
    if (std::exchange(isRoundedSquare, value) != value) UpdateShadows(true);
}

float MaterialShadowCoordinator::AmbientOffsetY() const {
    return elevation >= 8 ? elevation / 2.6666667f : 1;
}

float MaterialShadowCoordinator::AmbientBlur() const {
    return elevation <= 6 ? elevation * 2.5f : elevation * 2;
}

float MaterialShadowCoordinator::AmbientSpread() const {
    return elevation >= 8 ? elevation / Lerp(4.0f, 3.0f, (elevation - 8) * 0.0625f) : 1;
}

Color MaterialShadowCoordinator::AmbientColor() const {
    return Shade(Lerp(0.05f, 0.1f, (elevation - 1) / 23) * alphaMultiplier);
}

float MaterialShadowCoordinator::Key1OffsetY() const {
    if (elevation >= 8) return elevation / 1.6f;
    return elevation > 2 ? Lerp(0.0f, 5.0f, elevation * 0.125f) : 0;
}

float MaterialShadowCoordinator::Key1Blur() const {
    return elevation * 1.5f;
}

float MaterialShadowCoordinator::Key1Spread() const {
    return std::max(0.0f, elevation * 0.125f);
}

Color MaterialShadowCoordinator::Key1Color() const {
    return Shade(std::max(0.1f, elevation / 125) * alphaMultiplier);
}

float MaterialShadowCoordinator::Key2OffsetY() const {
    return elevation >= 8 ? elevation / 1.6f : Lerp(1.0f, 5.0f, elevation * 0.125f);
}

float MaterialShadowCoordinator::Key2Blur() const {
    return std::max(3.0f, elevation / 1.3333334f);
}

float MaterialShadowCoordinator::Key2Spread() const {
    return elevation < 8 ? 0 : Lerp(-1.0f, -7.0f, (elevation - 8) * 0.0625f);
}

Color MaterialShadowCoordinator::Key2Color() const {
    return Shade(alphaMultiplier * 0.32f);
}

void MaterialShadowCoordinator::UpdateShadows(bool forceRespawn) {
    if (!Object().ActiveInHierarchy()) return;
    if (forceRespawn) DestroyShadows();
    if (isCircleShadow) {
        Populate(circleShadows);
        Apply(circleShadows);
    } else {
        Populate(boxShadows);
        Apply(boxShadows);
    }
}

template <class Shadow>
void MaterialShadowCoordinator::Apply(std::array<Ref<Shadow>, 3>& layers) {
    std::array<LayerValues, 3> values{{
        {{0, AmbientOffsetY()}, AmbientBlur(), AmbientSpread(), AmbientColor()},
        {{0, Key1OffsetY()}, Key1Blur(), Key1Spread(), Key1Color()},
        {{0, Key2OffsetY()}, Key2Blur(), Key2Spread(), Key2Color()},
    }};
    if (std::is_same_v<Shadow, BoxShadow> && isRoundedSquare) {
        values[0].blur *= 1.5f;
        values[0].spread *= 1.5f;
        values[1].blur *= 1.5f;
        values[1].spread *= 0.7f;
        values[2].offset.y *= 1.1f;
        values[2].blur *= 3.1f;
        values[2].spread = (values[2].spread - 1.9f) * 2;
        values[2].color = Shade(values[2].color.a * 1.5f);
    }
    for (size_t slot = 0; slot < layers.size(); ++slot) {
        if (!layers[slot]) continue;
        Shadow& shadow = *layers[slot];
        shadow.SetOffset(values[slot].offset);
        shadow.SetBlur(values[slot].blur);
        shadow.SetSpread(values[slot].spread);
        shadow.SetColor(values[slot].color);
        shadow.SetFillCenter(true);
        if constexpr (std::is_same_v<Shadow, BoxShadow>) shadow.SetCornerRounding(1);
    }
}

template <class Shadow>
void MaterialShadowCoordinator::Populate(std::array<Ref<Shadow>, 3>& layers) {
    for (size_t slot = 0; slot < layers.size(); ++slot) {
        if (layers[slot]) continue;
        // A layer that is already on its way out is not taken again, or it would vanish with the others at the end of
        // the frame.
        Ref<SceneObject> existing;
        for (const Ref<SceneObject>& child : Object().Children()) {
            if (child->Name() == LayerNames[slot] && !child->IsDoomed()) existing = child;
        }
        if (existing) {
            layers[slot] = existing->GetComponent<Shadow>();
            continue;
        }
        const Ref<SceneObject> layer = SceneObject::Create(LayerNames[slot], Object());
        layer->SetLayer(UiLayer);
        layer->GetRectTransform().SetPlacement(RectPlacement::Stretched());
        layers[slot] = layer->AddComponent<Shadow>();
    }
}

void MaterialShadowCoordinator::SetShadowsActive(bool active) {
    const auto setActive = [active](const auto& layers) {
        for (const auto& layer : layers) {
            if (layer && layer->Object().ActiveSelf() != active) layer->Object().SetActive(active);
        }
    };
    if (isCircleShadow) {
        setActive(circleShadows);
    } else {
        setActive(boxShadows);
    }
}

void MaterialShadowCoordinator::DestroyShadows() {
    for (size_t slot = 0; slot < boxShadows.size(); ++slot) {
        if (boxShadows[slot]) boxShadows[slot]->Object().Destroy();
        boxShadows[slot] = nullptr;
        if (circleShadows[slot]) circleShadows[slot]->Object().Destroy();
        circleShadows[slot] = nullptr;
    }
}

void MaterialShadowCoordinator::TweenElevation(float elevationTarget, float duration, AnyEasing easing) {
    if (elevationTarget < 0) throw ArgumentOutOfRangeException("elevationTarget");
    if (duration < 0) throw ArgumentOutOfRangeException("duration");
    if (std::holds_alternative<MaterialEasing>(easing) && isRoundedSquare) {
        elevationTarget = std::min(elevationTarget, MaxRoundedSquareElevation);
    }
    if (std::abs(elevation - elevationTarget) < 0.0001f) return;
    WithEasing(ElevationTweenExtensions::DOElevation(*this, elevationTarget, duration), easing);
}

namespace ElevationTweenExtensions {

Tween DOElevation(MaterialShadowCoordinator& target, float endValue, float duration) {
    return Tweens::To(&target, &MaterialShadowCoordinator::Elevation, &MaterialShadowCoordinator::SetElevation,
                      endValue, duration)
        .SetTarget(target);
}

}  // namespace ElevationTweenExtensions
}  // namespace Praxim
