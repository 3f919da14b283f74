#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/tweening/Easing.h"

namespace Praxim {

class BoxShadow;
class CircleShadow;

/// A material elevation shadow for the rectangle of its object: an ambient layer and two key-light layers, kept as
/// children that it makes and owns, whose offsets, blurs, spreads and colours follow one elevation from 0 to 24.
/// Put it on an object behind the element that casts the shadow, since children are drawn over their parent.
class MaterialShadowCoordinator final : public Component {
public:
    static void Describe(TypeBuilder<MaterialShadowCoordinator>& type);

    MaterialShadowCoordinator();
    ~MaterialShadowCoordinator() override;

    /// An elevation of 0 switches the layers off; others are limited to 0..24, or 0..4 on a rounded square.
    float Elevation() const { return elevation; }
    void SetElevation(float value);
    /// Multiplies the layers' opacities; 0..10.
    float AlphaMultiplier() const { return alphaMultiplier; }
    void SetAlphaMultiplier(float value);
    /// Changing either makes the layers again.
    bool IsCircleShadow() const { return isCircleShadow; }
    void SetIsCircleShadow(bool value);
    bool IsRoundedSquare() const { return isRoundedSquare; }
    void SetIsRoundedSquare(bool value);

    /// The layers' values at the current elevation and multiplier. Offsets move the shadow down.
    Color AmbientColor() const;
    float AmbientOffsetY() const;
    float AmbientBlur() const;
    float AmbientSpread() const;
    Color Key1Color() const;
    float Key1OffsetY() const;
    float Key1Blur() const;
    float Key1Spread() const;
    Color Key2Color() const;
    float Key2OffsetY() const;
    float Key2Blur() const;
    float Key2Spread() const;

    /// Makes the missing layers, or all of them again, and gives them the current values. Nothing happens while the
    /// object is inactive: enabling it does this.
    void UpdateShadows(bool forceRespawn);
    void ForceUpdateShadow() { UpdateShadows(true); }

    /// Throws `ArgumentOutOfRangeException` for a negative target or duration. A running tween is not stopped.
    void TweenElevation(float elevationTarget, float duration, AnyEasing easing);

    /// Give one layer its values; nothing without a layer.
    static void SetBoxShadowValues(BoxShadow* shadow, Vector2 offset, float blur, float spread, Color shadowColor);
    static void SetCircleShadowValues(CircleShadow* shadow, Vector2 offset, float blur, float spread,
                                      Color shadowColor);

private:
    void OnEnabled() override { UpdateShadows(false); }

    void SetShadowsActive(bool active);
    void DestroyShadows();
    /// Fill the empty slots with the children of their names, made when there are none.
    void PopulateBoxShadowList();
    void PopulateCircleShadowList();
    /// A child of that name that has no such shadow gives none.
    Ref<BoxShadow> GetBoxShadow(const std::string& name);
    Ref<CircleShadow> GetCircleShadow(const std::string& name);
    Ref<BoxShadow> CreateBoxShadow(const std::string& name);
    Ref<CircleShadow> CreateCircleShadow(const std::string& name);
    /// Under the coordinator, covering its rectangle exactly.
    void SetParentAndAlign(SceneObject& child);
    template <class Shadow>
    Ref<Shadow> GetShadow(const std::string& name);
    template <class Shadow>
    Ref<Shadow> CreateShadow(const std::string& name);

    std::array<Ref<BoxShadow>, 3> boxShadows;
    std::array<Ref<CircleShadow>, 3> circleShadows;
    float elevation = 2;
    float alphaMultiplier = 1;
    bool isCircleShadow = false;
    bool isRoundedSquare = false;
};

namespace ElevationTweenExtensions {

/// Tweens the elevation through its setter, with the coordinator as the tween's target and no ease of its own.
Tween DOElevation(MaterialShadowCoordinator& target, float endValue, float duration);

}  // namespace ElevationTweenExtensions

}  // namespace Praxim
