/*
 * Registers the animation types of this folder through a single `RegisterTypes` call, whose list
 * must be extended for a new type to be registered here. The engine is not used.
 */
#include "framework/ui/animations/AnimationsModule.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/ui/animations/AttentionAnimations.h"
#include "framework/ui/animations/NumericPropertyValueAnimator.h"
#include "framework/ui/animations/PunchTween.h"
#include "framework/ui/animations/ValueAnimation.h"

namespace Praxim {

void RegisterUiAnimations(Engine&) {
    RegisterTypes<BulgeTextEffect, ConstantRotation, FloatValueAnimation, IntValueAnimation,
                  NumericPropertyValueAnimator, PresentationBlink, PunchTweenBehaviour, RockingAnimation>();
}

}  // namespace Praxim
