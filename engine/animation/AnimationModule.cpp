#include "engine/animation/AnimationModule.h"

#include "engine/animation/Animator.h"

namespace Praxim {

void RegisterAnimation(Engine&) {
    RegisterTypes<Animator>();
}

}  // namespace Praxim
