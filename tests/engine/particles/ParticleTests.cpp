#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

struct Particles : EngineTest {
    Ref<ParticleSystem> Make(const std::string& attributes, const std::string& children = {}) {
        const auto canvas = Markup::Create("<Object><Canvas/><Object><ParticleSystem " + attributes + "/>" + children +
                                           "</Object></Object>");
        return canvas->GetComponentInChildren<ParticleSystem>();
    }
};

TEST_F(Particles, ABurstSpreadsFadesAndTakesItsObjectAlongOnceItsChildrenAreDone) {
    const auto system =
        Make(R"(burst="40" duration="0" lifetime="1" speed="200" size="20" form="Star" colors="#F00, #FF0"
                                colorOverLife="0 #F00, 1 #F000" sizeOverLife="0 1, 1 0" destroyWhenDone="true")",
             R"(<Object><ParticleSystem burst="1" lifetime="2"/></Object>)");
    Step(31);
    EXPECT_EQ(system->ParticleCount(), 40);
    for (const Vertex& vertex : system->GetMesh().Vertices()) ASSERT_NEAR(glm::length(vertex.Position), 100, 8);
    EXPECT_EQ(system->GetMesh().Vertices().front().Color, Color32(system->ColorOverLife.Evaluate(0.5001f)));
    EXPECT_TRUE(CanvasSystem::Current().GraphicsAt({270, 480}).empty());
    Step(60);
    EXPECT_TRUE(system->IsAlive() && !system->IsAlive(ChildSystems::Skip));
    Step(35);
    EXPECT_FALSE(system);
}

TEST_F(Particles, LoopsAtItsRateUntilStoppedAndThenCostsNothing) {
    const auto system =
        Make(R"(rate="10" burst="5" duration="0.5" loop="true" lifetime="5" maxParticles="50" playOnEnable="false")");
    Step(10);
    EXPECT_FALSE(system->IsAlive());
    system->Play();
    Step(75);
    EXPECT_EQ(system->ParticleCount(), 12 + 3 * 5);
    StepSeconds(3);
    EXPECT_EQ(system->ParticleCount(), 50);
    system->Stop();
    EXPECT_TRUE(system->IsAlive());
    system->Clear();
    Step();
    const uint64_t revision = system->Object().Revision();
    Step(60);
    EXPECT_EQ(system->Object().Revision(), revision);
    EXPECT_TRUE(system->GetMesh().IsEmpty());
}

TEST_F(Particles, AreBornWhereTheirShapeSays) {
    const struct {
        const char* shape;
        bool (*holds)(Vector2);
    } cases[] = {
        {"Box", [](Vector2 at) { return std::abs(at.x) <= 100 && std::abs(at.y) <= 50; }},
        {"BoxEdge", [](Vector2 at) { return std::abs(at.x) == 100 || std::abs(at.y) == 50; }},
        {"Circle", [](Vector2 at) { return std::abs(glm::length(at / Vector2(100, 50)) - 1) < 1e-4f; }},
        {"Disc", [](Vector2 at) { return glm::length(at / Vector2(100, 50)) < 1.0001f; }},
        {"Cone", [](Vector2 at) { return std::abs(at.x) <= 100 && at.y == 0; }},
    };
    Random random(1);
    for (const auto& [kind, holds] : cases) {
        const auto system = Make(std::string(R"(shape.radius="0.5" shape.scale="200 100" shape.kind=")") + kind + '"');
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(holds(system->Shape.Draw(random).Position)) << kind;
    }
}

}  // namespace
}  // namespace Praxim
