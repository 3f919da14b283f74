/*
 * Settles a character's walk style once at wake-up, then passes it to the animator and matches the
 * agent's speed to it.
 */
#include "framework/characters/rig/RocketBoxCharacterSetup.h"

#include "engine/animation/MotionAnimator.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Engine.h"

namespace Praxim {

void RocketBoxCharacterSetup::Describe(TypeBuilder<RocketBoxCharacterSetup>& type) {
    type.Base<CharacterSetup>().Field("walkType", &RocketBoxCharacterSetup::walkType);
}

// A drawn style is written back to walkType, so calling this again keeps it instead of drawing
// another. The animator and the agent are each optional.
void RocketBoxCharacterSetup::SetMovementType() {
    // The second stroll is never drawn.
    if (walkType == WalkType::WalkRandom)
        walkType = static_cast<WalkType>(Engine::Current().State<Random>().Range(0, 6));
    if (animator) animator->SetInteger("WalkType", static_cast<int>(walkType));
    const bool strolling = walkType == WalkType::WalkStroll1 || walkType == WalkType::WalkStroll2;
    if (navMeshAgent) navMeshAgent->SetSpeed(strolling ? 0.7f : 1);
}

}  // namespace Praxim
