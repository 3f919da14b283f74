/*
 * Turns one elevation into the offset, blur, spread and colour of three shadow layers and hands
 * them to child objects. The setters store a limited value and call UpdateShadows when it has
 * changed; that computes all the values, fills the empty slots of the box or circle array and
 * writes to each layer. Slots are filled from children of the right name before new ones are made.
 * A change of shape empties both arrays first, so the layers are made anew.
 */
#include "framework/styling/graphics/MaterialShadowCoordinator.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/styling/graphics/Shadows.h"

namespace Praxim {
namespace {

constexpr float MaxElevation = 24, MaxRoundedSquareElevation = 4;
// The order is that of the values in UpdateShadows, slot by slot. Box and circle layers share
// these names, and children are found again by them, so a renamed layer would no longer be
// recognised and a second one would be made beside it.
constexpr const char* LayerNames[]{"AmbientLightShadow", "KeyLight1Shadow", "KeyLight2Shadow"};
constexpr int UiLayer = 5;

// The limit matters because the multiplier goes up to 10: the second key light's 0.32 would
// otherwise reach an alpha of 3.2.
Color Shade(float alpha) {
    return Color::Black().WithAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

// The values of one layer, in the order in which the tables and the structured bindings of
// UpdateShadows list them.
struct LayerValues {
    Vector2 offset;
    float blur, spread;
    Color color;
};

/// What both kinds of layer take alike. False without a layer.
bool SetShadowValues(ShadowGraphic* shadow, const LayerValues& values) {
    if (!shadow) return false;
    shadow->SetOffset(values.offset);
    shadow->SetBlur(values.blur);
    shadow->SetSpread(values.spread);
    shadow->SetColor(values.color);
    shadow->SetFillCenter(true);
    return true;
}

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

// Defaulted here rather than in the header, which only declares the shadow classes that the Ref
// members point to.
MaterialShadowCoordinator::MaterialShadowCoordinator() = default;
MaterialShadowCoordinator::~MaterialShadowCoordinator() = default;

void MaterialShadowCoordinator::SetElevation(float value) {
    // Close to 0 the layers are only switched off and kept in their slots, so the next positive
    // elevation can switch the same ones on again.
    if (std::abs(value) < 0.0001f) {
        SetShadowsActive(false);
        elevation = 0;
        return;
    }
    SetShadowsActive(true);
    // The shape decides the limit: 30 is stored as 24, or as 4 on a rounded square.
    value = std::clamp(value, 0.0f, isRoundedSquare ? MaxRoundedSquareElevation : MaxElevation);
    // The exchange stores the new value and returns the old one, so UpdateShadows already reads
    // the new elevation and an unchanged one costs no update.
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

// Stays at 1 below an elevation of 8, then grows in proportion: 8 gives 3 and 24 gives 9.
float MaterialShadowCoordinator::AmbientOffsetY() const {
    return elevation >= 8 ? elevation / 2.6666667f : 1;
}

float MaterialShadowCoordinator::AmbientBlur() const {
    return elevation <= 6 ? elevation * 2.5f : elevation * 2;
}

// From 8 to 24 the divisor itself slides from 4 to 3, so the spread grows faster than the
// elevation: 8 / 4 is 2, 24 / 3 is 8.
float MaterialShadowCoordinator::AmbientSpread() const {
    return elevation >= 8 ? elevation / Lerp(4.0f, 3.0f, (elevation - 8) * 0.0625f) : 1;
}

// The share runs from 0 at elevation 1 to 1 at 24, for an alpha of 0.05 to 0.1 before the
// multiplier.
Color MaterialShadowCoordinator::AmbientColor() const {
    return Shade(Lerp(0.05f, 0.1f, (elevation - 1) / 23) * alphaMultiplier);
}

// Nothing up to 2, then a line that meets the upper branch at 8, where both give 5; an elevation
// of 4 gives 2.5.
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

// The floor of 0.1 holds up to an elevation of 12.5; at 24 the alpha is 0.192 before the
// multiplier.
Color MaterialShadowCoordinator::Key1Color() const {
    return Shade(std::max(0.1f, elevation / 125) * alphaMultiplier);
}

// Unlike the first key light this one starts at 1, not 0; both reach 5 at elevation 8 and 15 at
// 24.
float MaterialShadowCoordinator::Key2OffsetY() const {
    return elevation >= 8 ? elevation / 1.6f : Lerp(1.0f, 5.0f, elevation * 0.125f);
}

// The minimum of 3 applies up to an elevation of 4; 24 gives 18.
float MaterialShadowCoordinator::Key2Blur() const {
    return std::max(3.0f, elevation / 1.3333334f);
}

// Zero below 8, then negative: -1 at 8, falling to -7 at 24.
float MaterialShadowCoordinator::Key2Spread() const {
    return elevation < 8 ? 0 : Lerp(-1.0f, -7.0f, (elevation - 8) * 0.0625f);
}

Color MaterialShadowCoordinator::Key2Color() const {
    return Shade(alphaMultiplier * 0.32f);
}

void MaterialShadowCoordinator::UpdateShadows(bool forceRespawn) {
    if (!Object().ActiveInHierarchy()) return;
    // Has to come before the lists are filled, since filling skips slots that still hold a layer.
    if (forceRespawn) DestroyShadows();
    std::array<LayerValues, 3> values{{
        {{0, AmbientOffsetY()}, AmbientBlur(), AmbientSpread(), AmbientColor()},
        {{0, Key1OffsetY()}, Key1Blur(), Key1Spread(), Key1Color()},
        {{0, Key2OffsetY()}, Key2Blur(), Key2Spread(), Key2Color()},
    }};
    if (isCircleShadow) {
        PopulateCircleShadowList();
        for (size_t slot = 0; slot < values.size(); ++slot) {
            const auto& [offset, blur, spread, color] = values[slot];
            SetCircleShadowValues(circleShadows[slot].Get(), offset, blur, spread, color);
        }
        return;
    }
    // A rounded square reshapes the common values. At elevation 4 and multiplier 1 the ambient
    // blur goes from 10 to 15, the second key light's blur from 3 to 9.3, its spread from 0 to
    // -3.8 and its alpha from 0.32 to 0.48. That alpha was already limited to 1 and is limited
    // again after the factor.
    if (isRoundedSquare) {
        values[0].blur *= 1.5f;
        values[0].spread *= 1.5f;
        values[1].blur *= 1.5f;
        values[1].spread *= 0.7f;
        values[2].offset.y *= 1.1f;
        values[2].blur *= 3.1f;
        values[2].spread = (values[2].spread - 1.9f) * 2;
        values[2].color = Shade(values[2].color.a * 1.5f);
    }
    PopulateBoxShadowList();
    for (size_t slot = 0; slot < values.size(); ++slot) {
        const auto& [offset, blur, spread, color] = values[slot];
        SetBoxShadowValues(boxShadows[slot].Get(), offset, blur, spread, color);
    }
}

void MaterialShadowCoordinator::SetBoxShadowValues(BoxShadow* shadow, Vector2 offset, float blur, float spread,
                                                   Color shadowColor) {
    // An empty slot arrives here as null and ends the call before the setting that only this kind
    // of shadow has.
    if (!SetShadowValues(shadow, {offset, blur, spread, shadowColor})) return;
    shadow->SetCornerRounding(1);
}

void MaterialShadowCoordinator::SetCircleShadowValues(CircleShadow* shadow, Vector2 offset, float blur, float spread,
                                                      Color shadowColor) {
    if (!SetShadowValues(shadow, {offset, blur, spread, shadowColor})) return;
    shadow->SetSegments(50);
}

void MaterialShadowCoordinator::PopulateBoxShadowList() {
    for (size_t slot = 0; slot < boxShadows.size(); ++slot) {
        if (!boxShadows[slot]) boxShadows[slot] = GetBoxShadow(LayerNames[slot]);
    }
}

void MaterialShadowCoordinator::PopulateCircleShadowList() {
    for (size_t slot = 0; slot < circleShadows.size(); ++slot) {
        if (!circleShadows[slot]) circleShadows[slot] = GetCircleShadow(LayerNames[slot]);
    }
}

Ref<BoxShadow> MaterialShadowCoordinator::GetBoxShadow(const std::string& name) {
    return GetShadow<BoxShadow>(name);
}

Ref<CircleShadow> MaterialShadowCoordinator::GetCircleShadow(const std::string& name) {
    return GetShadow<CircleShadow>(name);
}

Ref<BoxShadow> MaterialShadowCoordinator::CreateBoxShadow(const std::string& name) {
    return CreateShadow<BoxShadow>(name);
}

Ref<CircleShadow> MaterialShadowCoordinator::CreateCircleShadow(const std::string& name) {
    return CreateShadow<CircleShadow>(name);
}

template <class Shadow>
Ref<Shadow> MaterialShadowCoordinator::GetShadow(const std::string& name) {
    // A layer that is already on its way out is not taken again, or it would vanish with the others at the end of
    // the frame.
    Ref<SceneObject> existing;
    // The search does not stop at a match, so of several children with the same name the last one
    // is taken.
    for (const Ref<SceneObject>& child : Object().Children()) {
        if (child->Name() == name && !child->IsDoomed()) existing = child;
    }
    if (existing) return existing->GetComponent<Shadow>();
    if constexpr (std::is_same_v<Shadow, BoxShadow>) {
        return CreateBoxShadow(name);
    } else {
        return CreateCircleShadow(name);
    }
}

template <class Shadow>
Ref<Shadow> MaterialShadowCoordinator::CreateShadow(const std::string& name) {
    const Ref<SceneObject> layer = SceneObject::Create(name, Object());
    layer->SetLayer(UiLayer);
    SetParentAndAlign(*layer);
    return layer->AddComponent<Shadow>();
}

void MaterialShadowCoordinator::SetParentAndAlign(SceneObject& child) {
    child.SetParent(Object(), Keep::LocalPlacement);
    RectTransform& rect = child.GetRectTransform();
    rect.SetPlacement(RectPlacement::Stretched());
    // Read after stretching, so that x and y stay as the placement left them and only the depth is
    // reset.
    const Vector3 position = rect.LocalPosition();
    rect.SetLocalPosition({position.x, position.y, 0});
    rect.SetLocalRotation(Quaternion(1, 0, 0, 0));
    rect.SetLocalScale({1, 1, 1});
}

// Touches only the array of the current shape and skips empty slots. SetElevation comes here on
// every step of a tween, so layers already in the wanted state are left alone.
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

// Clears both arrays, whichever shape is current. A destroyed child can still be listed under the
// coordinator until the frame ends, which is why GetShadow checks for doomed children when the
// emptied slots are filled again.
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
    // With a material easing the target itself is lowered, so the curve ends at 4. With other
    // easings the target stays, and SetElevation limits each value on the way.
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
