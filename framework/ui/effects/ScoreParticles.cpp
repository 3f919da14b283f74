/*
 * Spawns copies of particle templates and sees to it that they go again. The generator chooses
 * template and colour, Clone makes the copy and scales it, and GenerateNewEffect adds the
 * component that ends it: ScoreParticleEffect, which works by the clock, for tinted copies, and
 * ParticleSystemHelper, which waits for the playing to end, for untinted ones. The generator keeps
 * no hold on a copy, and the templates are only read.
 */
#include "framework/ui/effects/ScoreParticles.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Praxim {
namespace {

ChildSystems Children(bool withChildren) {
    return withChildren ? ChildSystems::Include : ChildSystems::Skip;
}

// A range of 1 to 3 at scale 2 becomes 2 to 6. The scale must not be negative, or Min would end up
// above Max.
FloatRange Scaled(FloatRange range, float scale) {
    return {range.Min * scale, range.Max * scale};
}

/// Once the tinted effect has stopped, how long its last particles may take at the most.
constexpr float LongestFade = 10;

}  // namespace

void GeneratorParticleEffect::Describe(TypeBuilder<GeneratorParticleEffect>& type) {
    using Self = GeneratorParticleEffect;
    // The bare name is ambiguous between three overloads, so the casts pick them one by one. A
    // change to an overload's parameters has to be repeated here.
    type.Base<ObservableBehaviour>()
        .Field("particleTrashcan", &Self::particleTrashcan)
        .Field("particleMoney", &Self::particleMoney)
        .Field("particleSmiles", &Self::particleSmiles)
        .Field("particleFlower", &Self::particleFlower)
        .Field("particleStars", &Self::particleStars)
        .Field("starBurstSystem", &Self::starBurstSystem)
        .Method("GenerateEffect", static_cast<void (Self::*)(Vector3, EFFECT, float)>(&Self::GenerateEffect))
        .Method("GenerateEffect", static_cast<void (Self::*)(Vector3, EFFECT, Color, float)>(&Self::GenerateEffect))
        .Method("GenerateEffect",
                static_cast<void (Self::*)(Vector3, float, float, float, float)>(&Self::GenerateEffect));
}

void GeneratorParticleEffect::GenerateEffect(Vector3 position, EFFECT effect, float scale) {
    switch (effect) {
        case EFFECT::TRASH: GenerateEffect(position, effect, Color(1, 0, 0, 1), scale); break;
        case EFFECT::MONEY:
        case EFFECT::SMILIES:
        case EFFECT::FLOWERS: GenerateEffect(position, effect, Color(0, 1, 0, 1), scale); break;
        case EFFECT::STARS: GenerateEffect(position, effect, Color(1, 1, 1, 1), scale); break;
        // The one effect without a colour, so it skips the tinted overload and is played by
        // ParticleSystemHelper.
        case EFFECT::StarBurst: GenerateNewEffect(position, starBurstSystem, scale); break;
        // Each enumerator has its case above, so only a number from outside the enum gets here,
        // such as a cast 6.
        default: Logger::Warning(fmt::format("Effect enum value {} unhandled.", static_cast<int>(effect)), this);
    }
}

void GeneratorParticleEffect::GenerateEffect(Vector3 position, EFFECT effect, Color particleColor, float scale) {
    Ref<ParticleSystem> particles;
    switch (effect) {
        case EFFECT::TRASH: particles = particleTrashcan; break;
        case EFFECT::MONEY: particles = particleMoney; break;
        case EFFECT::SMILIES: particles = particleSmiles; break;
        case EFFECT::FLOWERS: particles = particleFlower; break;
        case EFFECT::STARS: particles = particleStars; break;
        // The star burst has no tinted form: asked for with a colour, it shows nothing and logs
        // nothing.
        case EFFECT::StarBurst: return;
        default:
            Logger::Warning(
                fmt::format("No particle renderer defined for enum value {} unhandled.", static_cast<int>(effect)),
                this);
            return;
    }
    // An unset template is passed over in silence here, while the untinted path logs an error for
    // it.
    if (particles) GenerateNewEffect(position, particles, particleColor, scale);
}

void GeneratorParticleEffect::GenerateEffect(Vector3 aPosition, float aDesireToStealMod, float aWantToShopMod,
                                             float aSatisfactionMod, float scale) {
    // Only the sign of a change counts, not its size. With -2, 0 and 5 the trash effect is green,
    // since a weaker desire to steal is good, the money effect is left out, and the smileys are
    // green.
    if (aDesireToStealMod != 0)
        GenerateNewEffect(aPosition, particleTrashcan, GetInverseColorByValue(aDesireToStealMod), scale);
    if (aWantToShopMod != 0) GenerateNewEffect(aPosition, particleMoney, GetColorByValue(aWantToShopMod), scale);
    if (aSatisfactionMod != 0) GenerateNewEffect(aPosition, particleSmiles, GetColorByValue(aSatisfactionMod), scale);
}

Color GeneratorParticleEffect::GetColorByValue(float aValueMod) {
    return aValueMod < 0 ? Color(1, 0, 0, 0.5f) : Color(0, 1, 0, 0.5f);
}

Color GeneratorParticleEffect::GetInverseColorByValue(float aValueMod) {
    return aValueMod < 0 ? Color(0, 1, 0, 0.5f) : Color(1, 0, 0, 0.5f);
}

// Gives null for a missing template and also for a copy without a particle system, so callers have
// one check to make.
Ref<ParticleSystem> GeneratorParticleEffect::Clone(Vector3 position, const Ref<ParticleSystem>& particles,
                                                   float scale) {
    if (!particles) return nullptr;
    const Ref<SceneObject> copy = Instantiate(Ref<SceneObject>(&particles->Object()));
    if (!copy) return nullptr;
    // Templates wait switched off in their scene, so that they play only as copies.
    copy->SetActive(true);
    copy->GetTransform().SetPosition(position);
    // Replaces the template's own rotation, so every copy starts out facing the same way.
    copy->GetTransform().SetRotation(Quaternion(1, 0, 0, 0));
    const Ref<ParticleSystem> system = copy->GetComponent<ParticleSystem>();
    if (system) {
        // Speed and lifetime both grow with the scale, so at scale 2 a particle of steady speed
        // travels four times as far, not twice.
        system->Size = Scaled(particles->Size, scale);
        system->Lifetime = Scaled(particles->Lifetime, scale);
        system->Speed = Scaled(particles->Speed, scale);
    }
    return system;
}

void GeneratorParticleEffect::GenerateNewEffect(Vector3 position, const Ref<ParticleSystem>& particles, float scale) {
    const Ref<ParticleSystem> system = Clone(position, particles, scale);
    if (!system) {
        Logger::Error("particleObject is null!");
        return;
    }
    // PlayOnceAndDie does nothing useful without the system that OnCreated looks up, so it relies
    // on OnCreated having run when AddComponent returns.
    system->Object().AddComponent<ParticleSystemHelper>()->PlayOnceAndDie(true);
}

void GeneratorParticleEffect::GenerateNewEffect(Vector3 aPosition, const Ref<ParticleSystem>& particles, Color aColor,
                                                float scale) {
    if (const Ref<ParticleSystem> system = Clone(aPosition, particles, scale)) {
        system->Object().AddComponent<ScoreParticleEffect>()->Initialize(aColor);
    }
}

void ScoreParticleEffect::Describe(TypeBuilder<ScoreParticleEffect>& type) {
    type.Base<Component>();
}

// Called straight after the component is added, before OnFirstFrame has filled `system`, and so it
// looks the system up itself.
void ScoreParticleEffect::Initialize(Color aColor) {
    if (const Ref<ParticleSystem> tinted = GetComponent<ParticleSystem>()) tinted->SetColor(aColor);
}

void ScoreParticleEffect::OnFirstFrame() {
    system = GetComponent<ParticleSystem>();
    if (GetTransform().Position() == Vector3(0)) Object().Destroy();
}

// Runs in two phases that share `dt`: first the time spent emitting, then the time since the stop.
// An effect therefore lasts about 3 + 10 = 13 seconds at the most.
void ScoreParticleEffect::OnUpdate() {
    dt += Time::DeltaTime();
    if (!stopped) {
        if (dt < c_timeToLive) return;
        stopped = true;
        // Started again from 0, or the three seconds of emitting would count towards LongestFade.
        dt = 0;
        if (system) system->Stop(ChildSystems::Include);
    } else if (!system || system->ParticleCount() <= 0 || dt > LongestFade) {
        // Without a system there is nothing to wait for. The time limit matters for large scales,
        // which stretch the particles' lifetime as well.
        Object().Destroy();
    }
}

void ParticleSystemHelper::Describe(TypeBuilder<ParticleSystemHelper>& type) {
    type.Base<Component>()
        .Method("PlayOnceAndDie", &ParticleSystemHelper::PlayOnceAndDie)
        .Method("PlayLoop", &ParticleSystemHelper::PlayLoop)
        .Method("Stop", &ParticleSystemHelper::Stop);
}

void ParticleSystemHelper::OnCreated() {
    system = GetComponent<ParticleSystem>();
}

void ParticleSystemHelper::PlayOnceAndDie(bool withChildren) {
    // Never taken back: after a later PlayLoop the object is still destroyed once its system has
    // been stopped and has run out.
    dieWhenDonePlaying = true;
    if (!system) return;
    // Looping has to be off, because a looping system stays alive and OnUpdate would never get to
    // destroy the object.
    system->Loop = false;
    system->Play(Children(withChildren));
}

void ParticleSystemHelper::PlayLoop(bool withChildren) {
    if (!system) return;
    system->Loop = true;
    system->Play(Children(withChildren));
}

void ParticleSystemHelper::Stop(bool withChildren) {
    if (system) system->Stop(Children(withChildren));
}

void ParticleSystemHelper::OnUpdate() {
    // Child systems are waited for whatever `withChildren` was, so that their last particles are
    // not cut off with the object.
    if (dieWhenDonePlaying && system && !system->IsAlive(ChildSystems::Include)) Object().Destroy();
}

}  // namespace Praxim
