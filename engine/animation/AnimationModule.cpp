/*
 * Registers the animation component types and asks the engine for its MotionSystem state, which
 * MotionAnimator joins when enabled and leaves when disabled.
 */
#include "engine/animation/AnimationModule.h"

#include "engine/animation/Animator.h"
#include "engine/animation/MotionAnimator.h"
#include "engine/animation/MotionLibrary.h"
#include "engine/animation/MotionPlayer.h"
#include "engine/animation/MotionSystem.h"
#include "engine/scene/Engine.h"

namespace Praxim {

void RegisterAnimation(Engine& engine) {
    RegisterTypes<Animator, MotionAnimator, MotionLibrary, MotionPlayer>();
    engine.State<MotionSystem>();
}

}  // namespace Praxim
