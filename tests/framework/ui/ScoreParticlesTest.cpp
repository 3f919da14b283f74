/*
 * Plays score effects from switched-off templates and follows the copies until they disappear.
 * SetUp creates the generator together with its templates, and a test then asks it for an effect
 * and looks for active particle systems that carry the template's name. Tint, scale, emission time
 * and removal are read from those copies. Timing matters: emission stops first, and the copy goes
 * after its last particles.
 */
#include <vector>

#include "engine/markup/Markup.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/ui/effects/ScoreParticles.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using Effect = GeneratorParticleEffect::EFFECT;

class ScoreParticlesTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Each template a world-bound canvas of its own that waits switched off.
        const auto templates = Markup::Create(R"(<Object name="Effects">
            <GeneratorParticleEffect particleTrashcan="@trash:ParticleSystem" particleMoney="@money:ParticleSystem"
              particleSmiles="@smiles:ParticleSystem" starBurstSystem="@burst:ParticleSystem"/>
            <Object id="trash" name="Trash" active="false" size="100 100"><Canvas renderMode="WorldSpace"/>
              <ParticleSystem rate="20" lifetime="0.5" loop="true"/></Object>
            <Object id="money" name="Money" active="false" size="100 100"><Canvas renderMode="WorldSpace"/>
              <ParticleSystem rate="20" lifetime="0.5" loop="true"/></Object>
            <Object id="smiles" name="Smiles" active="false" size="100 100"><Canvas renderMode="WorldSpace"/>
              <ParticleSystem rate="20" lifetime="0.5" loop="true"/></Object>
            <Object id="burst" name="Burst" active="false" size="100 100"><Canvas renderMode="WorldSpace"/>
              <ParticleSystem burst="12" duration="0.1" lifetime="0.4 0.6" speed="100 200" size="10 20" loop="true"/></Object>
          </Object>)");
        Step();
    }

    // The instance comes from the markup that SetUp creates, so this is usable only after that.
    static GeneratorParticleEffect& Generator() { return GeneratorParticleEffect::Instance(); }

    /// The copies that play, by the name of their template.
    static std::vector<Ref<ParticleSystem>> Copies(const std::string& name) {
        std::vector<Ref<ParticleSystem>> found;
        for (const Ref<ParticleSystem>& system : Scenes::FindComponents<ParticleSystem>()) {
            // A copy shares its template's name. The template itself stays inactive, and the
            // hierarchy check keeps it out of the result.
            if (system->Object().Name() == name && system->Object().ActiveInHierarchy()) found.push_back(system);
        }
        return found;
    }

    // Away from the origin on purpose, because an effect placed at the origin is removed at once.
    static constexpr Vector3 Dock{9, 1, 6};
};

TEST_F(ScoreParticlesTest, ChangesOfMoodTintTheirEffectsRedOrGreen) {
    // The 2 gives the trash effect and the -1 the smiles, both red: a rise in the first is bad,
    // and so is a fall in the other. The 0 produces no money effect.
    Generator().GenerateEffect(Dock, 2, 0, -1, 1);
    Step();
    ASSERT_EQ(Copies("Trash").size(), 1u);
    ASSERT_EQ(Copies("Smiles").size(), 1u);
    EXPECT_TRUE(Copies("Money").empty());
    EXPECT_EQ(Copies("Trash")[0]->GetColor(), Color(1, 0, 0, 0.5f)) << "more desire to steal is worse";
    EXPECT_EQ(Copies("Smiles")[0]->GetColor(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(Copies("Trash")[0]->GetTransform().Position(), Dock);

    // They emit for three seconds, and are gone when their particles are.
    StepSeconds(2.9);
    EXPECT_TRUE(Copies("Trash")[0]->IsEmitting());
    // At 3.1 seconds emission has ended, but particles live for 0.5 seconds, so the copy must
    // still be there. One more second outlasts them.
    StepSeconds(0.2);
    ASSERT_EQ(Copies("Trash").size(), 1u);
    EXPECT_FALSE(Copies("Trash")[0]->IsEmitting());
    StepSeconds(1);
    EXPECT_TRUE(Copies("Trash").empty());
    EXPECT_TRUE(Copies("Smiles").empty());

    // One that would stand at the world's origin goes at once.
    Generator().GenerateEffect(Vector3(0), Effect::MONEY, 1);
    Step(2);
    // Money has a template here, so it is the position that leaves nothing playing.
    EXPECT_TRUE(Copies("Money").empty());
}

TEST_F(ScoreParticlesTest, AStarBurstPlaysOnceAtItsScaleAndGoes) {
    Generator().GenerateEffect(Dock, Effect::StarBurst, 2);
    Step();
    const auto bursts = Copies("Burst");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->GetColor(), Color::White());
    // The template loops, and the copy must not, or it would never end.
    EXPECT_FALSE(bursts[0]->Loop);
    // Scale 2 doubles the template's ranges: size 20 becomes 40, lifetime 0.4 becomes 0.8 and
    // speed 200 becomes 400. The longest life is then 1.2 seconds, which fits in the 1.5 waited
    // below.
    EXPECT_FLOAT_EQ(bursts[0]->Size.Max, 40);
    EXPECT_FLOAT_EQ(bursts[0]->Lifetime.Min, 0.8f);
    EXPECT_FLOAT_EQ(bursts[0]->Speed.Max, 400);
    EXPECT_GT(bursts[0]->ParticleCount(), 0);
    StepSeconds(1.5);
    EXPECT_TRUE(Copies("Burst").empty());

    // Stars have no template here, and an effect outside the six is named.
    Generator().GenerateEffect(Dock, Effect::STARS, 1);
    // The message is allowed before the call that logs it, and counted afterwards.
    log.Allow("Effect enum value 9 unhandled.");
    Generator().GenerateEffect(Dock, static_cast<Effect>(9), 1);
    EXPECT_EQ(log.Take("Effect enum value 9 unhandled."), 1);
}

}  // namespace
}  // namespace Praxim
