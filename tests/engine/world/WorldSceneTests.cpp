/*
 * Checks world-scene behaviour by building small scenes, advancing engine time by hand and reading
 * the resulting state back. The fixture inherits its scene and clock helpers, Add, Step and
 * StepSeconds, from EngineTest. Scenes come either from components added in code or from markup
 * text parsed into objects. Changes to virtual cameras are read after a Step, since the brain is
 * expected to have moved the real camera by then. Quality level and time scale are set through
 * static calls, so they belong to no single object.
 */
#include "engine/markup/Markup.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/world/QualitySettings.h"
#include "engine/world/Renderers.h"
#include "engine/world/VirtualCamera.h"
#include "engine/world/WorldParticles.h"
#include "engine/world/WorldSystem.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

struct WorldScene : EngineTest {
    // Enabling order matters to the caller: among equal priorities the camera added last wins.
    // Priority and position are set after Add but before the caller's next Step.
    Ref<VirtualCamera> AddVirtual(std::string name, int priority, Vector3 position) {
        const Ref<VirtualCamera> camera = Add<VirtualCamera>(std::move(name));
        camera->SetPriority(priority);
        camera->GetTransform().SetPosition(position);
        return camera;
    }
};

TEST_F(WorldScene, TheBrainShowsTheHighestPriorityAndTheLatestOfEqualsAndBlendsBetweenThem) {
    const Ref<Camera> main = Add<Camera>("Main");
    const Ref<VirtualCameraBrain> brain = main->Object().AddComponent<VirtualCameraBrain>();
    const Ref<VirtualCamera> low = AddVirtual("Low", 5, {0, 0, 0});
    const Ref<VirtualCamera> high = AddVirtual("High", 20, {10, 0, 0});
    // Differs from the main camera's own setting, so reading 30 back shows that the lens is driven
    // along with the position.
    high->SetFieldOfView(30);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_EQ(main->GetTransform().Position(), Vector3(10, 0, 0)) << "the first camera is taken at once";
    EXPECT_EQ(main->FieldOfView(), 30);

    // The rival ties with High at 20 and differs from it only in y, so y alone measures how far
    // the blend has gone, from 0 to 10.
    const Ref<VirtualCamera> rival = AddVirtual("Rival", 20, {10, 10, 0});
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), rival) << "enabled last among equals";
    EXPECT_TRUE(brain->IsBlending());
    StepSeconds(brain->DefaultBlend() / 2);
    const float halfway = main->GetTransform().Position().y;
    // The wide range around 5 leaves room for an eased curve and for the Step already spent on the
    // blend.
    EXPECT_GT(halfway, 2);
    EXPECT_LT(halfway, 8);
    // A full blend time on top of the half already run carries it past its end.
    StepSeconds(brain->DefaultBlend());
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(main->GetTransform().Position(), Vector3(10, 10, 0));

    // Both cameras of priority 20 must go, or the remaining one would still beat Low at 5.
    rival->SetEnabled(false);
    high->SetEnabled(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    low->SetEnabled(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(VirtualCamera::Live(), nullptr);
}

TEST_F(WorldScene, ACameraCopiesAnotherAndSortsTheCamerasThatDraw) {
    const Ref<Camera> player = Add<Camera>("Player");
    player->SetFieldOfView(42);
    player->SetNearPlane(0.05f);
    // Bits 0 and 2 are set, so layer 2 is seen and layer 1 is not.
    player->SetCullingMask(0b101);
    player->SetDepth(3);
    const Ref<Camera> copy = Add<Camera>("Copy");
    copy->CopyFrom(*player);
    EXPECT_EQ(copy->FieldOfView(), 42);
    EXPECT_EQ(copy->NearPlane(), 0.05f);
    EXPECT_TRUE(copy->Sees(2));
    EXPECT_FALSE(copy->Sees(1));
    EXPECT_FALSE(copy->Sees(40));

    // Set after the copy, so that -1 sorts it ahead of the player's 3.
    copy->SetDepth(-1);
    const Ref<Camera> stage = Add<Camera>("Stage");
    stage->SetDepth(50);
    stage->SetTargetTexture(std::make_shared<RenderTexture>(8, 8));
    // A camera that draws into a texture comes first despite its depth of 50; the others follow by
    // ascending depth, -1 and then 3.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Ref<Camera>>{stage, copy, player}));
    player->Object().SetActive(false);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Ref<Camera>>{stage, copy}));

    // The far side of the frustum lies along the camera's z axis.
    const auto planes = copy->FrustumPlanes();
    // Distances are positive on the inner side. Plane 4 is the near one, plane 5 the far one and
    // plane 0 the left one, so each negative check uses a point beyond that plane.
    EXPECT_GT(planes[4].DistanceTo({0, 0, 1}), 0);
    EXPECT_LT(planes[4].DistanceTo({0, 0, -1}), 0);
    EXPECT_LT(planes[5].DistanceTo({0, 0, 2000}), 0);
    EXPECT_LT(planes[0].DistanceTo({-1000, 0, 1}), 0);
}

TEST_F(WorldScene, ParticlesPlayOnceWithTheirChildrenAndAreGoneWhenTheyDie) {
    const auto root = Markup::Create(R"(
        <Object name="Burst"><WorldParticleSystem loop="false" duration="1" rate="20" startLifetime="2" playOnEnable="false"/>
          <Object name="Sparks"><WorldParticleSystem loop="false" duration="1" burst="5" startLifetime="0.5" playOnEnable="false"/></Object>
        </Object>)");
    const Ref<WorldParticleSystem> system = root->GetComponent<WorldParticleSystem>();
    // Applies to the root only; the child's sparks keep their 0.5 s.
    system->StartLifetimeMultiplier = 2;
    EXPECT_FALSE(system->IsAlive());
    system->Play();
    // Read before any time passes: the burst appears within Play itself, while the root's rate of
    // 20 per second has yet to add anything.
    EXPECT_EQ(system->ParticleCount(ChildSystems::Include), 5) << "the child's burst";
    StepSeconds(0.5);
    // Without the argument only the root's own particles count: about 10 after half a second at 20
    // per second.
    EXPECT_GT(system->ParticleCount(), 5);
    StepSeconds(1);
    // At 1.5 s the 1 s duration is over, yet the system stays alive while its particles last.
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsAlive());
    EXPECT_EQ(system->ParticleCount(ChildSystems::Include), system->ParticleCount()) << "the sparks have died";
    // Lifetimes of 2 s, doubled: the last, born at 1 s, dies at 5 s.
    StepSeconds(2.9);
    // The clock stands at 4.4 s here and at 5.1 s after the next step, on either side of the last
    // death.
    EXPECT_TRUE(system->IsAlive());
    StepSeconds(0.7);
    EXPECT_FALSE(system->IsAlive());

    Time::SetScale(0);
    system->Play();
    const int born = system->ParticleCount();
    StepSeconds(1);
    EXPECT_EQ(system->ParticleCount(), born) << "a time scale of 0 stops them";
}

TEST_F(WorldScene, QualityLevelsSwitchShadowsAndShading) {
    // Must come before the loop, which overwrites the starting level.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    const struct {
        int level, resolution, taps;
        bool simple;
    } levels[] = {{-1, 0, 0, true}, {0, 0, 0, true}, {1, 1024, 1, false}, {3, 2048, 9, false}, {5, 2048, 9, false}};
    for (const auto& expected : levels) {
        QualitySettings::SetQualityLevel(expected.level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), std::max(expected.level, 0));
        EXPECT_EQ(QualitySettings::ShadowResolution(), expected.resolution) << expected.level;
        EXPECT_EQ(QualitySettings::ShadowTaps(), expected.taps) << expected.level;
        EXPECT_EQ(QualitySettings::SimpleShading(), expected.simple) << expected.level;
    }
    EXPECT_EQ(QualitySettings::Names[3], "Ultra");
}

TEST_F(WorldScene, MarkupMakesAFloorAndABoxWithTheirMaterials) {
    const auto set = Markup::Create(R"(
        <Object name="Set">
          <Object name="Floor"><MeshFilter primitive="Plane" size="6 0 4"/>
            <MeshRenderer><materials><Material shader="Lit Simple" color="#C8B89A"/></materials></MeshRenderer></Object>
          <Object name="Crate" localPosition="0 0.5 0"><MeshFilter primitive="Box" size="1 1 2"/>
            <MeshRenderer castShadows="false"><materials><Material color="#D9873E" emission="#200000"/><Material shader="Outline" outlineColor="black"/></materials></MeshRenderer></Object>
        </Object>)");
    const Ref<MeshRenderer> floor = set->Find("Floor")->GetComponent<MeshRenderer>();
    // Asserted rather than expected, because the lines below rely on the material being there.
    ASSERT_EQ(floor->SharedMaterials().size(), 1u);
    EXPECT_EQ(floor->SharedMaterial()->ShaderName(), Shaders::LitSimple);
    EXPECT_EQ(floor->SharedMaterial()->MainColor(), *Color::FromHtml("#C8B89A"));
    EXPECT_EQ(floor->WorldBounds().Size(), Vector3(6, 0, 4));
    for (const Vector3& normal : floor->DrawnMesh()->Normals()) EXPECT_EQ(normal, Vector3(0, 1, 0));

    const Ref<MeshRenderer> crate = set->Find("Crate")->GetComponent<MeshRenderer>();
    EXPECT_FALSE(crate->CastsShadows());
    // Raised by half its height of 1, the crate spans y from 0 to 1 and rests on the floor plane.
    EXPECT_EQ(crate->WorldBounds().Center, Vector3(0, 0.5f, 0));
    EXPECT_EQ(crate->WorldBounds().Size(), Vector3(1, 1, 2));
    const Mesh3D& box = *crate->DrawnMesh();
    for (size_t vertex = 0; vertex < box.Vertices().size(); ++vertex) {
        // Each face's normal points away from the middle.
        EXPECT_GT(glm::dot(box.Normals()[vertex], box.Vertices()[vertex]), 0) << vertex;
    }
    const auto materials = crate->SharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    // The markup sets only an emission colour; the keyword has to be switched on as a result of
    // it.
    EXPECT_TRUE(materials[0]->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(materials[1]->GetColor("_OutlineColor"), Color::Black());
    EXPECT_TRUE(Shaders::IsSupported(materials[1]->ShaderName()));
    EXPECT_FALSE(Shaders::IsSupported("Standard (Specular setup)"));
}

}  // namespace
}  // namespace Praxim
