#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/graphics/Graphic.h"
#include "framework/foundation/tweening/Easing.h"
#include "framework/foundation/tweening/TransitionEvents.h"
#include "framework/scene/hover/PointerHoverBehaviour.h"
#include "framework/scene/materials/Blinks.h"

namespace Praxim {

/// Makes a graphic of the user interface blink while the pointer is over it, or all the time but then.
class GraphicBlinkHoverEffect final : public PointerHoverBehaviour<Graphic>, public IBlinkControl {
public:
    static void Describe(TypeBuilder<GraphicBlinkHoverEffect>& type);

    enum class BlinkHoverSetting { BlinkOnHover, ConstantBlinkStopOnHover };

    bool IsBlinking() const override;
    void StartBlinking() override;
    /// With a smooth stop the colour first runs back to where it started.
    void StopBlinking() override;

    Color blinkColor = {0, 0.5f, 1, 1};
    BlinkHoverSetting mode = BlinkHoverSetting::BlinkOnHover;
    float duration = 1;
    Easing easing = Easing::InOutSine;
    Looping looping = Looping::Yoyo;
    bool isSmoothStopEnabled = true;

protected:
    void OnCreatedHook() override;
    void OnFirstFrame() override;
    void OnHoverStart(const PointerData* pointer) override;
    void OnHoverEnd(const PointerData* pointer) override;

private:
    void ConfigureTween();
    void OnStepComplete();
    void ResetBlink();
    /// Hover start when true, hover end when false.
    void Hover(bool start);

    Color originalColor;
    bool isInitialized = false;
    Tween colorTween;
    int animationDirection = 1;
    bool wantToStopBlinking = false;
};

/// Grows its object while the pointer is over it and shrinks it back after, turning round in place when the pointer
/// changes its mind half-way.
class HoverScaleObject final : public PointerHoverBehaviour<Transform> {
public:
    static void Describe(TypeBuilder<HoverScaleObject>& type);

    /// Stops any scaling and gives the object its own size back.
    void ResetToDefault();

    float hoverScale = 2;
    Vector3 scaleFactors = {1, 1, 1};
    float inDelay = 0;
    float inDuration = 0.5f;
    Easing inEase = Easing::Linear;
    float inOvershoot = 1.5f;
    float outDelay = 0;
    float outDuration = 0.25f;
    Easing outEase = Easing::Linear;
    float outOvershoot = 1.5f;
    TransitionEvents events;

protected:
    void OnCreatedHook() override;
    void OnHoverStart(const PointerData* pointer) override;
    void OnHoverEnd(const PointerData* pointer) override;
    void OnUpdate() override;

private:
    void Grow();
    void Shrink();
    void PauseHere();
    bool IsPausedTween() const { return tween.IsActive() && !tween.IsPlaying(); }

    Tween tween;
    /// +1 growing, -1 shrinking, 0 idle.
    int animationDirection = 0;
    Vector3 defaultScale = {1, 1, 1};
    bool isInside = false;
    Vector2 pausedPos{};
    /// Paused where the pointer stood, until it moves on.
    bool waitsForMove = false;
};

}  // namespace Praxim
