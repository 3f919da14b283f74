#include <array>

#include "engine/world/Light.h"
#include "engine/world/QualitySettings.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "tests/engine/world/WorldDrawingTest.h"

namespace Praxim {
namespace {

/// A square of a side made of many small ones, two triangles each.
std::shared_ptr<Mesh3D> Grid(float side, int cells) {
    auto mesh = std::make_shared<Mesh3D>();
    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;
    for (int y = 0; y <= cells; ++y) {
        for (int x = 0; x <= cells; ++x) {
            vertices.emplace_back(side * (static_cast<float>(x) / cells - 0.5f),
                                  side * (static_cast<float>(y) / cells - 0.5f), 0);
        }
    }
    for (uint32_t y = 0; y < static_cast<uint32_t>(cells); ++y) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            const uint32_t corner = y * (cells + 1) + x;
            triangles.insert(triangles.end(),
                             {corner, corner + 1, corner + cells + 2, corner, corner + cells + 2, corner + cells + 1});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

/// With a grid of so many cells: few still casters are drawn into each frame's shadow map, many are kept in a map of
/// their own; both shadow alike.
class WorldShadowTest : public WorldDrawingTest, public testing::WithParamInterface<int> {};

TEST_P(WorldShadowTest, ACasterShadowsWhatLiesBehindItFromTheSun) {
    const int cells = GetParam();
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    const std::shared_ptr<Material> lit = AddShadowedFloor();
    // The casters turn their backs to the camera, which sees only their shadows.
    const Vector3 caster(-0.5f, 0, 4);
    AddSquare("Caster", caster, {lit}, Square(0.6f));
    // Its 3,200 triangles at 40 cells are many; it casts its shadow well away from where the two are compared.
    AddSquare("Grid", {0.9f, 1.3f, 4}, {lit}, Grid(0.3f, cells));
    const Ref<Light> sun = Add<Light>("Sun");
    // From the camera's side and its left, onto the front of the floor, so that the shadow falls beside the caster.
    sun->GetTransform().SetRotation(FromEuler({0, 35, 0}));
    const Vector3 direction = sun->Direction();

    const Bitmap picture = Screen();
    const Color32 shadowed = At(picture, *camera, caster + direction * (1 / direction.z));
    const Color32 open = At(picture, *camera, {0.5f, -1.2f, 5});
    EXPECT_LT(shadowed.r + 15, open.r) << shadowed.ToColor().ToHtml() << " against " << open.ToColor().ToHtml();
    EXPECT_THAT(At(picture, *camera, {-1.5f, -1.2f, 5}), Shows(open.ToColor())) << "lit beside the shadow";
}

INSTANTIATE_TEST_SUITE_P(FewAndMany, WorldShadowTest, testing::Values(2, 40));

TEST_F(WorldDrawingTest, AFloorThatTakesShadowsOnlyWhereTheyCanFallLooksAsOneThatTakesThemEverywhere) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    const std::shared_ptr<Material> lit = AddShadowedFloor();
    AddSquare("Caster", {-0.5f, 0.4f, 4}, {lit}, Square(0.6f));
    AddSquare("Other caster", {0.8f, -0.9f, 4.5f}, {lit}, Square(0.4f));
    const Ref<Light> sun = Add<Light>("Sun");
    sun->GetTransform().SetRotation(FromEuler({20, 35, 0}));
    // The plain floor of two triangles takes shadows in the squares where the casters' can fall, and is drawn without
    // them elsewhere; the same floor of many triangles is drawn whole with them.
    const Bitmap parts = Screen();
    const Ref<MeshFilter> floor = Scenes::Find("Floor")->GetComponent<MeshFilter>();
    floor->SetSharedMesh(Grid(3.8f, 40));
    const Bitmap whole = Screen();
    int darker = 0;
    for (int y = 0; y < whole.Height(); ++y) {
        for (int x = 0; x < whole.Width(); ++x) {
            ASSERT_THAT(parts.Pixel(x, y), Shows(whole.Pixel(x, y).ToColor())) << x << ", " << y;
            darker += whole.Pixel(x, y).r + 15 < whole.Pixel(5, 95).r;
        }
    }
    EXPECT_GT(darker, 100) << "shadows fall on the floor";
}

class SharedShadowTest : public WorldDrawingTest, public testing::WithParamInterface<int> {};

// Each pixel of a 2x2 quad takes its share of the samples of its shadow, one of four or two of eight, and the four
// their mean: the soft edges step by two pixels, and nothing else changes.
TEST_P(SharedShadowTest, QuadsThatShareTheirShadowSamplesShadeAsPixelsThatTakeTheirOwn) {
    const int level = GetParam();
    QualitySettings::SetQualityLevel(level);
    AddCamera("Camera", Grey);
    const std::shared_ptr<Material> lit = AddShadowedFloor();
    AddSquare("Caster", {-0.5f, 0.4f, 4}, {lit}, Square(0.6f))->GetTransform().SetRotation(FromEuler({0, 0, 30}));
    AddSquare("Other caster", {0.8f, -0.9f, 4.5f}, {lit}, Grid(0.4f, 4));
    Add<Light>("Sun")->GetTransform().SetRotation(FromEuler({20, 35, 0}));
    const Bitmap shared = Screen();
    ASSERT_TRUE(GlWorld::SharesShadowSamples()) << "this driver's derivatives are each pixel's own";
    GlWorld::LetQuadsShare(false);
    // A frame of another quality between, so that the world is drawn again.
    QualitySettings::SetQualityLevel(1);
    Screen();
    QualitySettings::SetQualityLevel(level);
    const Bitmap own = Screen();
    EXPECT_FALSE(GlWorld::SharesShadowSamples());
    GlWorld::LetQuadsShare(true);
    // As much shadow, and each pixel within a little of what it takes alone. Most of the picture is the lit floor.
    std::array<int, 256> counts{};
    for (int y = 0; y < own.Height(); ++y) {
        for (int x = 0; x < own.Width(); ++x) ++counts[own.Pixel(x, y).r];
    }
    const int open = static_cast<int>(std::ranges::max_element(counts) - counts.begin());
    int darker = 0, most = 0, differing = 0;
    double shade = 0, sharedShade = 0;
    for (int y = 0; y < own.Height(); ++y) {
        for (int x = 0; x < own.Width(); ++x) {
            const Color32 a = shared.Pixel(x, y), b = own.Pixel(x, y);
            const int apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            most = std::max(most, apart);
            differing += apart > 0;
            darker += b.r + 15 < open;
            shade += std::max(open - b.r, 0);
            sharedShade += std::max(open - a.r, 0);
        }
    }
    EXPECT_GT(darker, 100) << "shadows fall on the floor";
    EXPECT_GT(differing, 0) << "shared at this level";
    EXPECT_NEAR(sharedShade, shade, shade * 0.03);
    EXPECT_LE(most, 24);
}

INSTANTIATE_TEST_SUITE_P(HighAndUltra, SharedShadowTest, testing::Values(2, 3));

TEST_F(WorldDrawingTest, AMovingCastersShadowLeavesNothingBehindOverTheKeptOneOfManyStillCasters) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    const std::shared_ptr<Material> lit = AddShadowedFloor();
    // Still casters at two corners, so that the shadow map covers the same ground wherever the mover goes; the grid's
    // 20,000 triangles, 2,500 at its coarsest, are many, so the still casters' map is kept.
    AddSquare("Grid", {0.9f, 1.3f, 4}, {lit}, Grid(0.3f, 100));
    AddSquare("Corner", {-1.5f, -1.5f, 4}, {lit}, Square(0.3f));
    // A blend shape weighed makes its vertices its own, as a character's are.
    const auto shape = Square(0.6f);
    shape->AddBlendShape({.Name = "Still", .PositionOffsets = std::vector<Vector3>(4)});
    const auto mover = SceneObject::Create("Mover");
    // Turned to the sun: of a character's pieces only the faces that look to it cast.
    mover->GetTransform().SetRotation(FromEuler({0, 180, 0}));
    const Ref<SkinnedMeshRenderer> moving = mover->AddComponent<SkinnedMeshRenderer>();
    moving->SetSharedMesh(shape);
    moving->SetSharedMaterials({lit});
    moving->SetBlendShapeWeight(0, 100);
    const Ref<Light> sun = Add<Light>("Sun");
    sun->GetTransform().SetRotation(FromEuler({0, 35, 0}));
    const Vector3 direction = sun->Direction();
    const auto shadowOf = [&](Vector3 caster) { return caster + direction * (1 / direction.z); };
    const Vector3 first(-0.5f, 0.6f, 4), second(-0.5f, -0.6f, 4), open(-1.5f, -1.5f, 5);

    mover->GetTransform().SetPosition(first);
    Bitmap picture = Screen();
    const Color32 lit0 = At(picture, *camera, open);
    EXPECT_LT(At(picture, *camera, shadowOf(first)).r + 15, lit0.r);
    for (int frame = 0; frame < 2; ++frame) {
        mover->GetTransform().SetPosition(frame == 0 ? second : first);
        picture = Screen();
        const Vector3 now = frame == 0 ? second : first, before = frame == 0 ? first : second;
        EXPECT_LT(At(picture, *camera, shadowOf(now)).r + 15, lit0.r) << "frame " << frame;
        EXPECT_THAT(At(picture, *camera, shadowOf(before)), Shows(lit0.ToColor())) << "frame " << frame;
    }
}

struct CasterCase {
    /// Whether the caster's one face looks to the light or away from it.
    bool facesTheLight;
    /// How far the floor lies behind it, well beyond its own size at 2.
    float floorBehind;
};

class CasterShadowTest : public WorldDrawingTest, public testing::WithParamInterface<CasterCase> {};

TEST_P(CasterShadowTest, ASingleFaceShadowsAFloorHoweverFarBehindItAndWhicheverWayItLooks) {
    const CasterCase cases = GetParam();
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    const std::shared_ptr<Material> lit = AddShadowedFloor();
    const Quaternion facingTheCamera = FromEuler({0, 180, 0});
    const Vector3 caster(-0.5f, 0, 5 - cases.floorBehind);
    const Ref<MeshRenderer> square = AddSquare("Caster", caster, {lit}, Square(0.6f));
    // The sun shines from the camera's side, so a caster that looks to it looks to the camera too.
    if (cases.facesTheLight) square->GetTransform().SetRotation(facingTheCamera);
    const Ref<Light> sun = Add<Light>("Sun");
    sun->GetTransform().SetRotation(FromEuler({0, 25, 0}));
    const Vector3 direction = sun->Direction();

    const Bitmap picture = Screen();
    const Color32 shadowed = At(picture, *camera, caster + direction * (cases.floorBehind / direction.z));
    const Color32 open = At(picture, *camera, {0.5f, -1.2f, 5});
    EXPECT_LT(shadowed.r + 15, open.r) << shadowed.ToColor().ToHtml() << " against " << open.ToColor().ToHtml();
    if (cases.facesTheLight) EXPECT_GT(At(picture, *camera, caster).r + 8, open.r) << "lit, not shadowed by itself";
}

INSTANTIATE_TEST_SUITE_P(Casters, CasterShadowTest,
                         testing::Values(CasterCase{false, 1}, CasterCase{false, 2.5f}, CasterCase{true, 1},
                                         CasterCase{true, 2.5f}));

}  // namespace
}  // namespace Praxim
