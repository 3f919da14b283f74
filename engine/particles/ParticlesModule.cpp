/*
 * Registers the particle system component's type with the engine.
 */
#include "engine/particles/ParticlesModule.h"

#include "engine/particles/ParticleSystem.h"

namespace Praxim {

void RegisterParticles(Engine&) {
    RegisterTypes<ParticleSystem>();
}

}  // namespace Praxim
