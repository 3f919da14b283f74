/*
 * Drives two hover effects with tweens: one blinks a graphic's colour, the other scales an object
 * up and back. Both override the creation hook without calling the base one, so raw pointer enter
 * and exit reach them, and both capture the resting look there before a tween changes it. The
 * blink keeps one looping tween that it plays, reverses and rewinds, while the scaler builds a new
 * tween for a new run. Hover callbacks and tween callbacks share a signed direction, which has to
 * stay in step with what the tween is doing.
 */
#include "framework/scene/hover/HoverEffects.h"

#include "engine/core/Exceptions.h"
#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"

namespace Praxim {

void GraphicBlinkHoverEffect::Describe(TypeBuilder<GraphicBlinkHoverEffect>& type) {
    using Self = GraphicBlinkHoverEffect;
    type.Base<HoverBehaviourBase>()
        .Field("target", &Self::target)
        .Field("blinkColor", &Self::blinkColor)
        .Field("mode", &Self::mode)
        .Field("duration", &Self::duration)
        .Field("easing", &Self::easing)
        .Field("looping", &Self::looping)
        .Field("isSmoothStopEnabled", &Self::isSmoothStopEnabled)
        .Property("IsBlinking", &Self::IsBlinking)
        .Method("SetBlinkingState", &Self::SetBlinkingState)
        .Method("StartBlinking", &Self::StartBlinking)
        .Method("StopBlinking", &Self::StopBlinking)
        .Method("ToggleBlinking", &Self::ToggleBlinking);
}

void GraphicBlinkHoverEffect::OnCreatedHook() {
    // It follows the raw pointer, whatever interactable stands beside it.
    if (const auto graphic = Target()) {
        originalColor = graphic->GetColor();
        ConfigureTween();
    }
}

// Without a target isInitialized stays false, so StartBlinking tries again later. The tween is
// left paused; hovering or the first frame sets it going.
void GraphicBlinkHoverEffect::ConfigureTween() {
    const auto graphic = Target();
    if (!graphic) return;
    colorTween = Tweens::Recolor(*graphic, blinkColor, duration)
                     .SetEase(TweenEnumConverter::AsTweenEase(easing))
                     .SetLoops(-1, looping)
                     .OnStepComplete({this, &GraphicBlinkHoverEffect::OnStepComplete})
                     .Pause();
    isInitialized = true;
}

void GraphicBlinkHoverEffect::OnFirstFrame() {
    if (mode == BlinkHoverSetting::ConstantBlinkStopOnHover) StartBlinking();
}

bool GraphicBlinkHoverEffect::IsBlinking() const {
    return colorTween.IsActive() && colorTween.IsPlaying();
}

void GraphicBlinkHoverEffect::StartBlinking() {
    if (!isInitialized) ConfigureTween();
    // A tween that already plays is left alone, so repeated starts do not throw the colour back to
    // the beginning.
    if (!colorTween.IsActive() || colorTween.IsPlaying()) return;
    animationDirection = 1;
    if (colorTween.IsBackwards()) colorTween.SetBackwards(false);
    colorTween.Rewind();
    colorTween.Play();
}

void GraphicBlinkHoverEffect::StopBlinking() {
    if (!IsBlinking()) return;
    if (!isSmoothStopEnabled) {
        ResetBlink();
        return;
    }
    // Only a request: on the way out the tween is turned round at once, while on the way back it
    // just runs on. In both cases OnStepComplete does the final reset, once the direction is
    // negative.
    wantToStopBlinking = true;
    if (animationDirection > 0) {
        colorTween.SmoothRewind();
        animationDirection = -1;
    }
}

// Flips the direction at the end of a step. With Yoyo, the first step ends at blinkColor and turns
// 1 into -1; the next ends at the start, where a pending stop takes effect and the direction
// becomes 1 again.
void GraphicBlinkHoverEffect::OnStepComplete() {
    if (wantToStopBlinking && animationDirection < 0) ResetBlink();
    animationDirection = -animationDirection;
}

void GraphicBlinkHoverEffect::ResetBlink() {
    wantToStopBlinking = false;
    colorTween.SetBackwards(false);
    colorTween.Rewind();
    colorTween.Pause();
    // Written after the rewind and the pause, so the captured colour has the last word over the
    // tween.
    if (const auto graphic = Target()) graphic->SetColor(originalColor);
}

// The two modes are mirror images: a hover start passes true to SetBlinkingState for BlinkOnHover
// and false for ConstantBlinkStopOnHover.
void GraphicBlinkHoverEffect::Hover(bool start) {
    switch (mode) {
        case BlinkHoverSetting::BlinkOnHover: SetBlinkingState(start); return;
        case BlinkHoverSetting::ConstantBlinkStopOnHover: SetBlinkingState(!start); return;
    }
    // Reached only by a value outside the enum, since both cases return.
    throw ArgumentOutOfRangeException("blink hover setting " + std::to_string(static_cast<int>(mode)));
}

void GraphicBlinkHoverEffect::OnHoverStart(const PointerData*) {
    Hover(true);
}

void GraphicBlinkHoverEffect::OnHoverEnd(const PointerData*) {
    Hover(false);
}

void HoverScaleObject::Describe(TypeBuilder<HoverScaleObject>& type) {
    using Self = HoverScaleObject;
    type.Base<HoverBehaviourBase>()
        .Field("target", &Self::target)
        .Field("hoverScale", &Self::hoverScale)
        .Field("scaleFactors", &Self::scaleFactors)
        .Field("inDelay", &Self::inDelay)
        .Field("inDuration", &Self::inDuration)
        .Field("inEase", &Self::inEase)
        .Field("inOvershoot", &Self::inOvershoot)
        .Field("outDelay", &Self::outDelay)
        .Field("outDuration", &Self::outDuration)
        .Field("outEase", &Self::outEase)
        .Field("outOvershoot", &Self::outOvershoot)
        .Field("events", &Self::events)
        .Method("ResetToDefault", &Self::ResetToDefault);
}

void HoverScaleObject::OnCreatedHook() {
    // It follows the raw pointer, whatever interactable stands beside it.
    if (const auto transform = Target()) defaultScale = transform->LocalScale();
}

// The end scale is absolute, not a multiple of defaultScale: the default factors of 1 and
// hoverScale of 2 give (2, 2, 2). Callers kill the old tween first, because the handle is
// overwritten here.
void HoverScaleObject::Grow() {
    const auto transform = Target();
    if (!transform) return;
    tween = Tweens::Scale(*transform, scaleFactors * hoverScale, inDuration)
                .SetEase(TweenEnumConverter::AsTweenEase(inEase), inOvershoot - 1)
                .SetDelay(inDelay)
                .OnComplete({this, [this] {
                                 events.OnAnimateInCompleted.Invoke();
                                 // Back to idle, so that a later exit shrinks the object instead
                                 // of pausing a growth that is over.
                                 animationDirection = 0;
                             }});
    animationDirection = 1;
    events.OnAnimate.Invoke();
    events.OnAnimateIn.Invoke();
}

void HoverScaleObject::Shrink() {
    const auto transform = Target();
    if (!transform) return;
    tween = Tweens::Scale(*transform, defaultScale, outDuration)
                .SetEase(TweenEnumConverter::AsTweenEase(outEase), outOvershoot - 1)
                .SetDelay(outDelay)
                .OnComplete({this, [this] {
                                 events.OnAnimateOutCompleted.Invoke();
                                 animationDirection = 0;
                             }});
    animationDirection = -1;
    events.OnAnimate.Invoke();
    events.OnAnimateOut.Invoke();
}

// Freezes the scaling and notes where the pointer is; OnUpdate decides what comes next once it has
// moved away from there.
void HoverScaleObject::PauseHere() {
    pausedPos = Input::Current().PointerPosition();
    waitsForMove = true;
    tween.Pause();
}

void HoverScaleObject::OnHoverStart(const PointerData*) {
    isInside = true;
    // Entering during a shrink does not grow at once. The changing size can itself carry the edge
    // past a resting pointer, so turning round waits for a real movement.
    if (animationDirection < 0 && tween.IsActive()) {
        PauseHere();
        return;
    }
    waitsForMove = false;
    // The pointer left during growth and came back before OnUpdate reacted: the same tween goes
    // on, without a second delay or new start events.
    if (IsPausedTween() && animationDirection > 0) {
        tween.Play();
        return;
    }
    tween.Kill();
    Grow();
}

void HoverScaleObject::OnHoverEnd(const PointerData*) {
    isInside = false;
    if (animationDirection > 0 && tween.IsActive()) {
        PauseHere();
        return;
    }
    // The base class shifts both positions just before this call. Two exits at the same spot, say
    // (100, 40) twice, mean the pointer may not have moved, so the shrink waits for it.
    if (PreviousPointerExitPosition != CurrentPointerExitPosition) {
        waitsForMove = false;
        tween.Kill();
        Shrink();
    } else {
        PauseHere();
    }
}

void HoverScaleObject::OnUpdate() {
    if (!waitsForMove) return;
    // A move by (1, 1) is about 1.4 long and keeps waiting; (2, 1) is about 2.2 and ends the wait.
    if (glm::length(Input::Current().PointerPosition() - pausedPos) <= 2) return;
    waitsForMove = false;
    // The direction contradicts where the pointer is now, so the paused tween is dropped and its
    // opposite started. If they agree, the branch further down resumes it.
    if (isInside && animationDirection < 0) {
        tween.Kill();
        Grow();
    } else if (!isInside && animationDirection > 0) {
        tween.Kill();
        Shrink();
    } else if (tween.IsActive()) {
        tween.Play();
    } else if (isInside) {
        // A tween that ended while it waited: the object still goes where the pointer says.
        Grow();
    } else {
        Shrink();
    }
}

// The tween is killed before the scale is written, or it could overwrite it, and the wait is
// cleared so that OnUpdate does not start scaling again.
void HoverScaleObject::ResetToDefault() {
    tween.Kill();
    waitsForMove = false;
    animationDirection = 0;
    if (const auto transform = Target()) transform->SetLocalScale(defaultScale);
}

}  // namespace Praxim
