#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class ParticleSystem;

/// Spawns a burst of particles in the 3D world, such as stars where something was picked up, from one of its
/// templates: tinted effects emit for a while and go, untinted ones play once and go.
class GeneratorParticleEffect final : public Highlander<GeneratorParticleEffect> {
public:
    enum class EFFECT : int32_t { TRASH = 0, MONEY = 1, SMILIES = 2, FLOWERS = 3, STARS = 4, StarBurst = 5 };

    static void Describe(TypeBuilder<GeneratorParticleEffect>& type);

    /// Red for trash, green for money, smileys and flowers, white for stars; the star burst untinted.
    void GenerateEffect(Vector3 position, EFFECT effect, float scale);
    void GenerateEffect(Vector3 position, EFFECT effect, Color particleColor, float scale);
    /// An effect for each change that is not 0: trash for the desire to steal, money for the wish to shop, smileys
    /// for satisfaction, each green for the better and red for the worse.
    void GenerateEffect(Vector3 aPosition, float aDesireToStealMod, float aWantToShopMod, float aSatisfactionMod,
                        float scale);

    /// Half-transparent red below 0, else green.
    static Color GetColorByValue(float aValueMod);
    /// Half-transparent green below 0, else red.
    static Color GetInverseColorByValue(float aValueMod);
    /// A copy that plays once at the place and is destroyed when its particles are gone.
    static void GenerateNewEffect(Vector3 position, const Ref<ParticleSystem>& particles, float scale);
    /// A tinted copy that emits for a while at the place and then goes.
    static void GenerateNewEffect(Vector3 aPosition, const Ref<ParticleSystem>& particles, Color aColor, float scale);

    Ref<ParticleSystem> particleTrashcan;
    Ref<ParticleSystem> particleMoney;
    Ref<ParticleSystem> particleSmiles;
    Ref<ParticleSystem> particleFlower;
    Ref<ParticleSystem> particleStars;
    Ref<ParticleSystem> starBurstSystem;

private:
    static Ref<ParticleSystem> Clone(Vector3 position, const Ref<ParticleSystem>& particles, float scale);
};

/// Keeps a tinted effect of the generator for its time: it emits for three seconds, and its object goes once its
/// particles are gone, ten seconds later at the latest. One spawned at the world's origin goes at once.
class ScoreParticleEffect final : public Component {
public:
    static constexpr float c_timeToLive = 3;

    static void Describe(TypeBuilder<ScoreParticleEffect>& type);

    void Initialize(Color aColor);

private:
    void OnFirstFrame() override;
    void OnUpdate() override;

    float dt = 0;
    bool stopped = false;
    Ref<ParticleSystem> system;
};

/// Plays the particle system of its object once or in a loop, and can destroy the object when it is done.
class ParticleSystemHelper final : public Component {
public:
    static void Describe(TypeBuilder<ParticleSystemHelper>& type);

    void PlayOnceAndDie(bool withChildren);
    void PlayLoop(bool withChildren);
    void Stop(bool withChildren);

private:
    void OnCreated() override;
    void OnUpdate() override;

    Ref<ParticleSystem> system;
    bool dieWhenDonePlaying = false;
};

}  // namespace Praxim
