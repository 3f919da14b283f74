/*
 * Passes the UI effect types to RegisterTypes as template arguments, in three groups. A type added
 * to a group needs its header included above. The floating text messages are not listed, because
 * they are notifications that travel on the event bus and not components.
 */
#include "framework/ui/effects/EffectsModule.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/ui/effects/BlingBling.h"
#include "framework/ui/effects/BlingMaster.h"
#include "framework/ui/effects/Fader.h"
#include "framework/ui/effects/FloatyNotificationHandler.h"
#include "framework/ui/effects/FloatyTextTester.h"
#include "framework/ui/effects/GlowEffects.h"
#include "framework/ui/effects/ScoreParticles.h"
#include "framework/ui/effects/UIParticleEffectController.h"

namespace Praxim {

void RegisterUiEffects(Engine&) {
    RegisterTypes<BlingBling, BlingMaster, BlingMeTester, Fader, FloatyNotificationHandler, FloatyTextTester,
                  UIParticleEffectController>();
    RegisterTypes<GlowEffectScript, OutlineEffectScript>();
    RegisterTypes<GeneratorParticleEffect, ParticleSystemHelper, ScoreParticleEffect>();
}

}  // namespace Praxim
