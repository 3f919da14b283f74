#include <array>

#include <fmt/format.h>

#include "engine/markup/Markup.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/GlWorld.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/world/DepthOfField.h"
#include "engine/world/Light.h"
#include "engine/world/QualitySettings.h"
#include "engine/world/Renderers.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "engine/world/WorldSystem.h"
#include "tests/engine/world/WorldDrawingTest.h"

namespace Praxim {
namespace {

TEST_F(WorldDrawingTest, MaterialsBeyondTheSubMeshesDrawAgainOverTheLastOne) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    auto halves = std::make_shared<Mesh3D>(*Square(2));
    halves->SetTriangles({0, 1, 2});
    halves->AddSubMesh(std::vector<uint32_t>{0, 2, 3});
    auto over = std::make_shared<Material>(Shaders::Particle);
    over->SetColor("_TintColor", Blue);
    const Ref<MeshRenderer> square = AddSquare("Square", {0, 0, 5}, {Unlit(Red), Unlit(Green)}, halves);

    Bitmap picture = Screen();
    const Vector3 lowerRight(0.5f, -0.5f, 5), upperLeft(-0.5f, 0.5f, 5);
    EXPECT_THAT(At(picture, *camera, lowerRight), Shows(Red));
    EXPECT_THAT(At(picture, *camera, upperLeft), Shows(Green));
    EXPECT_THAT(At(picture, *camera, {1.5f, 0, 5}), Shows(Grey));

    square->SetSharedMaterials({Unlit(Red), Unlit(Green), over});
    picture = Screen();
    EXPECT_THAT(At(picture, *camera, lowerRight), Shows(Red));
    EXPECT_THAT(At(picture, *camera, upperLeft), Shows(Blue));
}

TEST_F(WorldDrawingTest, WhatAShownCoverHidesIsLeftOutOfTheFinestLevel) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    // Two triangles of one sub-mesh: the lower right one, then the upper left one.
    const Ref<MeshRenderer> skin = AddSquare("Skin", {0, 0, 5}, {Unlit(Red)}, Square(2));
    const Ref<MeshRenderer> cloth = AddSquare("Cloth", {1.5f, 1.5f, 5}, {Unlit(Blue)}, Square(0.5f));
    skin->SetCovers({{cloth, {3, 3}}});
    const Vector3 lowerRight(0.5f, -0.5f, 5), upperLeft(-0.5f, 0.5f, 5);
    Bitmap picture = Screen();
    EXPECT_THAT(At(picture, *camera, lowerRight), Shows(Red));
    EXPECT_THAT(At(picture, *camera, upperLeft), Shows(Grey)) << "covered";

    cloth->Object().SetActive(false);
    picture = Screen();
    EXPECT_THAT(At(picture, *camera, upperLeft), Shows(Red)) << "shown again with its cover gone";
    cloth->Object().SetActive(true);
    skin->SetCovers({{cloth, {0, 3}}, {cloth, {3, 3}}});
    EXPECT_THAT(At(Screen(), *camera, lowerRight), Shows(Grey));
}

TEST_F(WorldDrawingTest, AStillWorldIsNotDrawnAgain) {
    AddCamera("Camera", Grey);
    const Ref<MeshRenderer> square = AddSquare("Square", {0, 0, 5}, {Unlit(Red)});
    Screen();
    Step();
    EXPECT_FALSE(CanvasSystem::Current().NeedsDrawing());
    square->GetTransform().SetPosition({0.5f, 0, 5});
    Step();
    EXPECT_TRUE(CanvasSystem::Current().NeedsDrawing());
    Screen();
    square->GetMaterial()->SetMainColor(Blue);
    Step();
    EXPECT_TRUE(CanvasSystem::Current().NeedsDrawing()) << "a material's own copy changed";
}

TEST_F(WorldDrawingTest, ARenderTextureHoldsWhatItsCameraSeesAndARawImageShowsIt) {
    constexpr int StageLayer = 8;
    const Ref<Camera> main = AddCamera("Main", Grey, ~(1u << StageLayer));
    main->Object().SetTag("MainCamera");
    const Ref<Camera> stage = AddCamera("Stage", Blue, 1u << StageLayer);
    const auto texture = std::make_shared<RenderTexture>(32, 16);
    EXPECT_EQ(texture->DepthBits(), 24);
    stage->SetTargetTexture(texture);
    AddSquare("Actor", {0, 0, 5}, {Unlit(Red)})->Object().SetLayer(StageLayer);

    Bitmap picture = Screen();
    EXPECT_THAT(At(picture, *main, {0, 0, 5}), Shows(Grey)) << "the stage stays out of the main camera";
    const Bitmap pixels = renderer->ReadPixels(texture);
    ASSERT_EQ(pixels.Width(), 32);
    // The camera sees 8 units across and 4 up, so the unit square covers 4 by 4 pixels in the middle.
    EXPECT_THAT(pixels.Pixel(16, 8), Shows(Red));
    EXPECT_THAT(pixels.Pixel(13, 8), Shows(Blue));
    EXPECT_THAT(pixels.Pixel(16, 5), Shows(Blue));
    EXPECT_THAT(pixels.Pixel(0, 0), Shows(Blue));

    const auto card =
        Markup::Create(R"(<Object><Canvas/><Object name="Card" rect="top-left 32 16"><RawImage/></Object></Object>)");
    card->Find("Card")->GetComponent<RawImage>()->SetTexture(texture);
    picture = Screen();
    EXPECT_THAT(picture.Pixel(16, 8), Shows(Red));
    EXPECT_THAT(picture.Pixel(16, 2), Shows(Blue)) << "the top row of the texture shows at the top";
    EXPECT_THAT(picture.Pixel(50, 50), Shows(Grey));
    EXPECT_EQ(Camera::Current(), main) << "the screen's cameras draw after those with textures";

    // What the stage's camera sees stands still while the main camera moves: its texture is not drawn again.
    const uint64_t drawn = texture->Revision();
    const Ref<MeshRenderer> box = AddSquare("Box", {0, 0, 4.5f}, {Unlit(Green)}, Square(0.5f));
    picture = Screen();
    EXPECT_EQ(texture->Revision(), drawn);
    EXPECT_THAT(At(picture, *main, {0, 0, 4.5f}), Shows(Green));
    box->Object().SetLayer(StageLayer);
    picture = Screen();
    EXPECT_NE(texture->Revision(), drawn);
    EXPECT_THAT(picture.Pixel(16, 8), Shows(Green)) << "the card shows the stage anew";
    EXPECT_THAT(At(picture, *main, {0, 0, 5}), Shows(Grey));
}

// A camera that draws a part of its view, as the part of a picture that a short card shows, draws there the pixels
// that its whole view has there, and its points are those of the part.
TEST_F(WorldDrawingTest, ACameraThatDrawsAPartOfItsViewDrawsThePixelsOfThatPartOfTheWhole) {
    const auto look = [](const Ref<Camera>& camera, glm::ivec2 size) {
        camera->SetOrthographic(false);
        camera->SetFieldOfView(50);
        camera->GetTransform().SetEulerAngles({4, -3, 0});
        camera->SetTargetTexture(std::make_shared<RenderTexture>(size.x, size.y));
    };
    const Ref<Camera> whole = AddCamera("Whole", Grey), part = AddCamera("Part", Grey);
    look(whole, {40, 60});
    look(part, {40, 22});
    // Rows 20 to 41 from the bottom of the whole.
    part->SetViewPart({0, 20.0f / 60, 1, 22.0f / 60});
    const Color colors[] = {Red, Green, Blue};
    for (int i = 0; i < 9; ++i) {
        AddSquare(fmt::format("Square{}", i),
                  {0.9f * static_cast<float>(i % 3) - 0.9f, 0.8f * static_cast<float>(i / 3) - 1.1f,
                   5 + 0.1f * static_cast<float>(i)},
                  {Unlit(colors[i % 3])}, Square(0.7f));
    }
    Screen();
    const Bitmap all = renderer->ReadPixels(whole->TargetTexture()), cut = renderer->ReadPixels(part->TargetTexture());
    ASSERT_EQ(cut.Height(), 22);
    int differ = 0;
    for (int y = 0; y < cut.Height(); ++y) {
        for (int x = 0; x < cut.Width(); ++x) differ += cut.Pixel(x, y) != all.Pixel(x, y + 60 - 42);
    }
    EXPECT_EQ(differ, 0);
    EXPECT_NE(cut.Pixel(20, 11), Color32(Grey)) << "it sees squares";

    const Vector3 point(0.3f, 0.2f, 5), inWhole = whole->WorldToViewportPoint(point);
    const Vector3 inPart = part->WorldToViewportPoint(point);
    EXPECT_NEAR(inPart.x, inWhole.x, 1e-5f);
    EXPECT_NEAR(inPart.y, (inWhole.y - 20.0f / 60) * 60 / 22, 1e-5f);
    EXPECT_LT(glm::distance(part->ViewportToWorldPoint(inPart), point), 1e-4f);
}

TEST_F(WorldDrawingTest, ARenderTextureShownATexelToAPixelKeepsItsPixelsAndShownLargerIsSmoothed) {
    constexpr int StageLayer = 8;
    AddCamera("Main", Grey, ~(1u << StageLayer))->Object().SetTag("MainCamera");
    const Ref<Camera> stage = AddCamera("Stage", Blue, 1u << StageLayer);
    const auto texture = std::make_shared<RenderTexture>(32, 16);
    stage->SetTargetTexture(texture);
    AddSquare("Actor", {0, 0, 5}, {Unlit(Red)})->Object().SetLayer(StageLayer);
    // The same texture twice in one frame: as large as it is, and twice as large.
    const auto cards = Markup::Create(R"(<Object><Canvas/>
        <Object name="Same" rect="top-left 32 16"><RawImage/></Object>
        <Object name="Twice" rect="bottom-left 64 32"><RawImage/></Object></Object>)");
    cards->Find("Same")->GetComponent<RawImage>()->SetTexture(texture);
    cards->Find("Twice")->GetComponent<RawImage>()->SetTexture(texture);

    const Bitmap picture = Screen();
    const Bitmap pixels = renderer->ReadPixels(texture);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) ASSERT_EQ(picture.Pixel(x, y), pixels.Pixel(x, y)) << x << ", " << y;
    }
    // The red square covers texels 14 to 17 across; between texels 13 and 14, twice as large, blue and red mix.
    const Color32 edge = picture.Pixel(27, 68 + 16);
    EXPECT_GT(edge.r, 30) << edge.ToColor().ToHtml();
    EXPECT_GT(edge.b, 30) << edge.ToColor().ToHtml();
}

TEST_F(WorldDrawingTest, ASkinnedBlendedVertexLandsWhereTheMathsPutsIt) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    auto mesh = Square(0.4f);
    mesh->AddBlendShape({"Up", std::vector<Vector3>(4, Vector3(0, 1, 0)), {}});
    // Every vertex hangs half on a bone that stays and half on one that moves one unit right.
    mesh->SetSkin(std::vector<SkinWeights>(4, {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}), {Matrix4(1), Matrix4(1)});
    const auto body = SceneObject::Create("Body");
    body->GetTransform().SetPosition({0, 0, 5});
    const auto still = SceneObject::Create("Still", body);
    const auto moved = SceneObject::Create("Moved", body);
    const Ref<SkinnedMeshRenderer> skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    skin->SetBones({still->GetTransform(), moved->GetTransform()});
    skin->SetSharedMaterials({Unlit(Red)});
    // The bind poses, both the identity, say that both bones stood at the mesh's origin: (0, 0, 5) in the world.
    moved->GetTransform().SetLocalPosition({1, 0, 0});
    skin->SetBlendShapeWeight(0, 150);

    EXPECT_EQ(skin->GetBlendShapeWeight(0), 150) << "kept as written";
    // Half a unit right from the bones, and one up from the blend shape, clamped to 100 where drawn.
    const Vector3 expected = Vector3(-0.2f, -0.2f, 0) + Vector3(0.5f, 1, 5);
    const Vector3 vertex = skin->WorldVertex(0);
    EXPECT_NEAR(glm::distance(vertex, expected), 0, 1e-5f) << vertex.x << ", " << vertex.y << ", " << vertex.z;
    const Bitmap picture = Screen();
    EXPECT_THAT(At(picture, *camera, {0.5f, 1, 5}), Shows(Red));
    EXPECT_THAT(At(picture, *camera, {0.5f, 0, 5}), Shows(Grey));
    EXPECT_THAT(At(picture, *camera, {0, 0, 5}), Shows(Grey));
    EXPECT_TRUE(skin->WorldBounds().Contains(vertex));

    Step();
    EXPECT_FALSE(CanvasSystem::Current().NeedsDrawing()) << "bent once, and not again while its bones stand still";
    moved->GetTransform().SetLocalPosition({0.5f, 0, 0});
    Step();
    EXPECT_TRUE(CanvasSystem::Current().NeedsDrawing());
    EXPECT_THAT(At(Screen(), *camera, {0.25f, 1, 5}), Shows(Red));
}

TEST_F(WorldDrawingTest, ADepthOfFieldBlursWhatLiesOutOfFocusAndLeavesWhatIsInIt) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    AddSquare("In focus", {-1, 0, 5}, {Unlit(Blue)});
    AddSquare("Far", {1, 0, 40}, {Unlit(Red)});
    const Vector3 farEdge(1.45f, 0, 40), nearEdge(-0.55f, 0, 5);
    Bitmap picture = Screen();
    EXPECT_THAT(At(picture, *camera, farEdge), Shows(Red));

    const Ref<DepthOfField> lens = camera->Object().AddComponent<DepthOfField>();
    lens->SetFocusDistance(5);
    lens->SetFocusRange(1);
    // Some six pixels of this small window.
    lens->SetBlur(60);
    picture = Screen();
    const Color32 blurred = At(picture, *camera, farEdge);
    EXPECT_LT(blurred.r, 230) << "grey spreads into the far square's edge: " << blurred.ToColor().ToHtml();
    EXPECT_GT(blurred.g, 30);
    EXPECT_THAT(At(picture, *camera, nearEdge), Shows(Blue));
    EXPECT_THAT(At(picture, *camera, {-1, 0, 5}), Shows(Blue));

    lens->SetEnabled(false);
    Step();
    EXPECT_TRUE(CanvasSystem::Current().NeedsDrawing()) << "switching it off is a change";
    EXPECT_THAT(At(Screen(), *camera, farEdge), Shows(Red));
}

// Blurring a pixel costs the same whether it shows or not: under the screen's opaque graphics it is left sharp, what
// shows is blurred as it is without them, and once the cover is gone that is blurred too.
TEST_F(WorldDrawingTest, ADepthOfFieldLeavesOutWhatOpaqueGraphicsCover) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    AddSquare("Far", {1, 0, 40}, {Unlit(Red)});
    const Ref<DepthOfField> lens = camera->Object().AddComponent<DepthOfField>();
    lens->SetFocusDistance(5);
    lens->SetFocusRange(1);
    lens->SetBlur(60);
    // Under the panel, within the blur's reach of its edge.
    const Vector3 upperEdge(1.45f, 0.2f, 40), lowerEdge(1.45f, -0.3f, 40);
    const auto world = [&](Vector3 point) {
        Screen();
        return At(renderer->ReadPixels(WorldSystem::Current().ScreenTexture()), *camera, point);
    };
    // The upper half of the screen under a plain white panel.
    const Ref<SceneObject> canvas = &Add<Canvas>("Canvas")->Object();
    const auto panel = SceneObject::Create("Panel", canvas);
    panel->GetRectTransform().SetPlacement({{0, 0.5f}, {1, 1}, Vector2(0.5f), {}, {}});
    panel->AddComponent<Image>();
    EXPECT_THAT(At(Screen(), *camera, upperEdge), Shows(Color::White()));
    EXPECT_THAT(world(upperEdge), Shows(Red)) << "not blurred under the panel";
    const Color32 coveredBelow = world(lowerEdge);

    panel->SetActive(false);
    const Color32 blurred = At(Screen(), *camera, upperEdge);
    EXPECT_LT(blurred.r, 230) << "uncovered, it is blurred though nothing in the world moved: "
                              << blurred.ToColor().ToHtml();
    EXPECT_EQ(world(lowerEdge), coveredBelow) << "what shows is blurred as without the panel";
}

/// Counts the views that a renderer is given to draw, and has another draw them.
class CountingRenderer final : public Renderer {
public:
    explicit CountingRenderer(Renderer& inner) : inner(inner) {}

    void Draw(const DrawList& list) override { inner.Draw(list); }
    void Draw(const DrawList& list, const Rect& changed) override { inner.Draw(list, changed); }
    void ReadPixels(Bitmap& picture) override { inner.ReadPixels(picture); }
    void DrawWorld(const WorldView& view) override {
        ++views;
        inner.DrawWorld(view);
    }
    void Draw(const DrawList& list, const std::shared_ptr<RenderTexture>& target) override { inner.Draw(list, target); }
    Bitmap ReadPixels(const std::shared_ptr<RenderTexture>& texture) override { return inner.ReadPixels(texture); }

    int views = 0;

private:
    Renderer& inner;
};

// Shading a pixel that a panel covers is work that nobody sees: the world is drawn only where it shows, each pixel
// that shows as it was without the panel, and once the panel is gone the rest is drawn though nothing moved. More cover
// draws nothing anew, and a view under a cover from edge to edge draws nothing at all.
TEST_F(WorldDrawingTest, WhatOpaqueGraphicsCoverOfTheWorldIsNotDrawn) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    AddSquare("Wall", {0, 0, 5}, {Unlit(Red)}, Square(5));
    const Ref<SceneObject> canvas = &Add<Canvas>("Canvas")->Object();
    const auto panel = SceneObject::Create("Panel", canvas);
    panel->GetRectTransform().SetPlacement({{0, 0.5f}, {1, 1}, Vector2(0.5f), {}, {}});
    panel->AddComponent<Image>();
    const Bitmap covered = Screen();
    EXPECT_THAT(renderer->ReadPixels(WorldSystem::Current().ScreenTexture()).Pixel(50, 20), Shows(Grey))
        << "not drawn under the panel";

    CountingRenderer counting(*renderer);
    const auto draw = [&] {
        Step();
        CanvasSystem::Current().Draw(counting);
        return renderer->ReadPixels();
    };
    panel->SetActive(false);
    const Bitmap uncovered = draw();
    EXPECT_EQ(counting.views, 1) << "uncovered, though nothing moved since it was drawn";
    ASSERT_THAT(uncovered.Pixel(50, 20), Shows(Red));
    for (int y = 0; y < covered.Height(); ++y) {
        for (int x = 0; x < covered.Width(); ++x) {
            const Color32 want = y < 50 ? Color32(Color::White()) : uncovered.Pixel(x, y);
            ASSERT_EQ(covered.Pixel(x, y), want) << x << ", " << y;
        }
    }

    panel->SetActive(true);
    draw();
    panel->GetRectTransform().SetPlacement({{0, 0.4f}, {1, 1}, Vector2(0.5f), {}, {}});
    draw();
    EXPECT_EQ(counting.views, 1) << "more cover leaves the world as it was drawn";
    panel->GetRectTransform().SetPlacement({{0, 0}, {1, 1}, Vector2(0.5f), {}, {}});
    camera->GetTransform().SetPosition({0.1f, 0, 0});
    draw();
    EXPECT_EQ(counting.views, 1) << "a world that moves under a cover from edge to edge";

    camera->GetTransform().SetPosition({});
    panel->SetActive(false);
    EXPECT_EQ(draw(), uncovered);
    EXPECT_EQ(counting.views, 2);
}

TEST_F(WorldDrawingTest, TheSunLightsAndShadesWhatFacesIt) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    const auto lit = std::make_shared<Material>(Shaders::Lit);
    // The front of a square is the side its normals face: +z, away from the camera, unless it is turned round.
    AddSquare("Facing", {-1, 0, 5}, {lit})->GetTransform().SetRotation(FromEuler({0, 180, 0}));
    AddSquare("Turned away", {1, 0, 5}, {lit});
    const Ref<Light> sun = Add<Light>("Sun");
    // Shining the way the camera looks: onto the front of the first square.
    sun->GetTransform().SetRotation(FromEuler({0, 0, 0}));

    const Bitmap picture = Screen();
    const Color32 facing = At(picture, *camera, {-1, 0, 5});
    EXPECT_GT(facing.r, 200) << facing.ToColor().ToHtml();
    EXPECT_EQ(facing.r, facing.g + (facing.r - facing.g)) << "grey in white light";
    EXPECT_THAT(At(picture, *camera, {1, 0, 5}), Shows(Grey)) << "its back is culled";
}

// The stage of a dialogue or a set: shadowed and lit, textured or not, a picture behind, a glass and highlights.
// Prepared in the frames before, drawing it at any quality compiles no program, and looks as if nothing was prepared.
TEST_F(WorldDrawingTest, WhatTheRendererPreparesAheadCompilesEveryProgramThatAStageOfEachQualityDraws) {
    AddCamera("Camera", Grey);
    const std::shared_ptr<Material> lit = AddShadowedFloor();
    auto textured = std::make_shared<Material>(Shaders::Lit);
    textured->SetMainTexture(std::make_shared<Texture>(Bitmap(8, 8, Color::White()), TextureFilter::Mipmapped));
    AddSquare("Caster", {-0.5f, 0, 4}, {textured}, Square(0.6f))->GetTransform().SetRotation(FromEuler({0, 180, 0}));
    std::shared_ptr<Material> backdrop = Unlit(Color::White());
    backdrop->SetMainTexture(std::make_shared<Texture>(Bitmap(16, 16, Blue)));
    AddSquare("Backdrop", {1.5f, 1.5f, 6}, {backdrop})->GetTransform().SetRotation(FromEuler({0, 180, 0}));
    for (const std::string_view shader : {Shaders::Transparent, Shaders::Glow, Shaders::Outline, Shaders::Particle}) {
        AddSquare(std::string(shader), {0.5f, -1, 4}, {std::make_shared<Material>(shader)}, Square(0.4f))
            ->GetTransform()
            .SetRotation(FromEuler({0, 180, 0}));
    }
    Add<Light>("Sun")->GetTransform().SetRotation(FromEuler({0, 35, 0}));

    // As a renderer that prepared nothing draws it, each quality a view of its own.
    constexpr std::array qualities{2, 0, 1, 3};
    std::vector<Bitmap> pictures;
    for (const int quality : qualities) {
        QualitySettings::SetQualityLevel(quality);
        pictures.push_back(Screen());
    }
    renderer = Renderer::CreateForOpenGl();
    int kinds = 1;
    while (renderer->Prepare(Renderer::Kinds::Batches)) ASSERT_LT(++kinds, 400);
    const int forPages = GlObject::ProgramsCompiled();
    while (renderer->Prepare(Renderer::Kinds::BatchesAndWorld)) ASSERT_LT(++kinds, 400);
    EXPECT_GT(GlObject::ProgramsCompiled(), forPages) << "the pages' kinds alone are none of the world's";
    for (size_t at = 0; at < qualities.size(); ++at) {
        QualitySettings::SetQualityLevel(qualities[at]);
        const int compiled = GlObject::ProgramsCompiled();
        EXPECT_EQ(Screen(), pictures[at]) << "at quality " << qualities[at];
        EXPECT_EQ(GlObject::ProgramsCompiled(), compiled) << "at quality " << qualities[at];
    }
}

/// A piece of a character: a mesh on one bone below its object, which stands there turned to the camera and the sun.
Ref<SkinnedMeshRenderer> AddPiece(const std::string& name, Vector3 position, std::shared_ptr<Mesh3D> mesh,
                                  std::vector<std::shared_ptr<Material>> materials) {
    mesh->SetSkin(std::vector<SkinWeights>(mesh->Vertices().size(), {{0, 0, 0, 0}, {1, 0, 0, 0}}), {Matrix4(1)});
    const auto object = SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetRotation(FromEuler({0, 180, 0}));
    const auto bone = SceneObject::Create(name + " bone", object);
    const Ref<SkinnedMeshRenderer> piece = object->AddComponent<SkinnedMeshRenderer>();
    piece->SetSharedMesh(std::move(mesh));
    piece->SetBones({bone->GetTransform()});
    piece->SetSharedMaterials(std::move(materials));
    return piece;
}

TEST_F(WorldDrawingTest, SkinnedPiecesGoToTheDriverTogetherAndLookAsEachDrawnAlone) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    AddShadowedFloor();
    // Two halves in two colours, a piece whose vertices carry colours of their own, and two plain ones, all casting
    // onto the floor behind them.
    auto halves = Square(0.6f);
    halves->SetTriangles({0, 1, 2});
    halves->AddSubMesh(std::vector<uint32_t>{0, 2, 3});
    const Ref<SkinnedMeshRenderer> split = AddPiece("Halves", {-0.6f, 0.5f, 4}, halves, {Lit(Red), Lit(Green)});
    auto colored = Square(0.5f);
    colored->SetColors({Red, Green, Blue, Color::White()});
    const Ref<SkinnedMeshRenderer> tinted = AddPiece("Tinted", {0.6f, 0.5f, 4}, colored, {Lit(Grey)});
    const Ref<SkinnedMeshRenderer> plain = AddPiece("Plain", {0, -0.6f, 4}, Square(0.5f), {Lit(Blue)});
    AddPiece("Other", {-1.2f, -0.8f, 4}, Square(0.4f), {Lit(Green)});
    Add<Light>("Sun")->GetTransform().SetRotation(FromEuler({0, 35, 0}));

    const auto drawn = [&](bool merged) { return DrawnAgain(merged, *plain->Bones()[0]); };
    const auto [together, fewer] = drawn(true);
    const auto [alone, more] = drawn(false);
    EXPECT_EQ(together, alone);
    // Five pieces' materials into the view in one draw, and four pieces into the shadow map in one.
    EXPECT_EQ(more - fewer, 4 + 3);
    const Color32 shadowed = At(together, *camera, {0.6f, -0.6f, 5}), open = At(together, *camera, {1.5f, -1.5f, 5});
    EXPECT_LT(shadowed.r + 15, open.r) << "the pieces cast their shadows";

    // One hidden by a script leaves the merge, one moved is drawn where it went, and one out of view is left out.
    tinted->Object().SetActive(false);
    plain->GetTransform().SetPosition({0.4f, -0.9f, 4});
    split->GetTransform().SetPosition({6, 0, 4});
    const auto [fewerTogether, fewerDraws] = drawn(true);
    const auto [fewerAlone, moreDraws] = drawn(false);
    EXPECT_EQ(fewerTogether, fewerAlone);
    EXPECT_NE(fewerTogether, together);
    EXPECT_EQ(moreDraws - fewerDraws, 1 + 1);
    size_t pieces = 0;
    for (const WorldDraw& draw : WorldSystem::Current().Views().front().Draws) pieces += draw.Moved != nullptr;
    EXPECT_EQ(pieces, 2u) << "culled and hidden pieces are not gathered";
    const Color32 went = At(fewerTogether, *camera, {0.4f, -0.9f, 4}), was = At(alone, *camera, {0, -0.6f, 4});
    EXPECT_THAT(went, Shows(was.ToColor())) << "drawn where it went";
}

TEST_F(WorldDrawingTest, BentPiecesAreDrawnOverTheWallsAndUnderWhatIsBlended) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    AddSquare("Wall", {0, 0, 6}, {Lit(Green)}, Square(3.8f))->GetTransform().SetRotation(FromEuler({0, 180, 0}));
    const Ref<SkinnedMeshRenderer> near = AddPiece("Near", {-0.5f, 0, 4}, Square(0.6f), {Lit(Red)});
    AddPiece("Far", {0.7f, 0, 4}, Square(0.6f), {Lit(Blue)});
    auto glass = std::make_shared<Material>(Shaders::Transparent);
    glass->SetMainColor({1, 1, 1, 0.5f});
    AddSquare("Pane", {-0.5f, 0, 3}, {glass}, Square(0.4f))->GetTransform().SetRotation(FromEuler({0, 180, 0}));
    Add<Light>("Sun")->GetTransform().SetRotation(FromEuler({0, 35, 0}));

    const auto [together, fewer] = DrawnAgain(true, *near->Bones()[0]);
    const auto [alone, more] = DrawnAgain(false, *near->Bones()[0]);
    EXPECT_EQ(together, alone);
    EXPECT_LT(fewer, more) << "the pieces went to the driver together";
    const Color32 piece = At(together, *camera, {-0.75f, 0.25f, 4}), throughPane = At(together, *camera, {-0.5f, 0, 3});
    EXPECT_GT(piece.r, piece.g + 60) << "the piece over the wall";
    EXPECT_GT(throughPane.r, throughPane.g + 30) << "the pane over the piece, not over the wall";
    EXPECT_GT(throughPane.g, piece.g + 30) << "the pane blended over the piece";
}

TEST_F(WorldDrawingTest, StillSurfacesGoToTheDriverTogetherPlacedOnceWhileTheyStayInView) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    AddShadowedFloor();
    // Boxes turned and stretched, one with two materials, one whose vertices carry colours, and a piece of a
    // character that moves, so that the view is drawn again each frame.
    auto halves = Mesh3D::Box({0.5f, 0.5f, 0.5f});
    const std::vector<uint32_t> all(halves->Indices().begin(), halves->Indices().end());
    halves->SetTriangles({all.begin(), all.begin() + 18});
    halves->AddSubMesh(std::vector<uint32_t>(all.begin() + 18, all.end()));
    const Ref<MeshRenderer> split = AddSquare("Halves", {-0.8f, 0.6f, 4}, {Lit(Red), Lit(Green)}, halves);
    split->GetTransform().SetRotation(FromEuler({30, 40, 0}));
    auto colored = Mesh3D::Box({0.4f, 0.4f, 0.4f});
    colored->SetColors(std::vector<Color>(colored->Vertices().size(), Color(0.5f, 1, 0.8f)));
    const Ref<MeshRenderer> tinted = AddSquare("Tinted", {0.7f, 0.6f, 4}, {Lit(Blue)}, colored);
    tinted->GetTransform().SetLocalScale({1.5f, 0.7f, 1});
    const auto plainBox = Mesh3D::Box({0.6f, 0.3f, 0.3f});
    const Ref<MeshRenderer> plain = AddSquare("Plain", {0, -0.7f, 4}, {Lit(Blue)}, plainBox);
    const Ref<MeshRenderer> gone = AddSquare("Gone", {-1.2f, -1, 4}, {Lit(Grey)}, Mesh3D::Box({0.3f, 0.3f, 0.3f}));
    const Ref<SkinnedMeshRenderer> mover = AddPiece("Mover", {1.3f, -1.2f, 4}, Square(0.3f), {Lit(Green)});
    Add<Light>("Sun")->GetTransform().SetRotation(FromEuler({20, 35, 0}));

    const auto drawn = [&](bool merged) { return DrawnAgain(merged, *mover->Bones()[0]); };
    const auto [together, fewer] = drawn(true);
    const uint64_t placed = GlWorld::StillVerticesPlaced();
    const auto [again, same] = drawn(true);
    EXPECT_EQ(GlWorld::StillVerticesPlaced(), placed) << "placed once while nothing still changed";
    EXPECT_EQ(again, together);
    const auto [alone, more] = drawn(false);
    EXPECT_EQ(together, alone);
    // Five materials of four boxes in one draw; the one piece goes alone, and still casters cast as before.
    EXPECT_EQ(more - fewer, 4u);

    // One that a script moves alone, as a door that opens, is placed again by itself.
    plain->GetTransform().SetPosition({0.1f, -0.7f, 4});
    const uint64_t beforeNudge = GlWorld::StillVerticesPlaced();
    const auto [nudged, nudgedDraws] = drawn(true);
    EXPECT_EQ(GlWorld::StillVerticesPlaced() - beforeNudge, plainBox->Vertices().size()) << "the one that moved alone";
    const auto [nudgedAlone, nudgedAloneDraws] = drawn(false);
    EXPECT_EQ(nudged, nudgedAlone);
    EXPECT_NE(nudged, together);
    EXPECT_EQ(nudgedAloneDraws - nudgedDraws, 4u);

    // One moved by a script is placed again where it went, one hidden leaves the merge, one out of view is left out.
    plain->GetTransform().SetPosition({0.3f, -0.9f, 4});
    gone->Object().SetActive(false);
    split->GetTransform().SetPosition({6, 0, 4});
    const auto [movedTogether, fewerDraws] = drawn(true);
    EXPECT_GT(GlWorld::StillVerticesPlaced(), placed);
    const auto [movedAlone, moreDraws] = drawn(false);
    EXPECT_EQ(movedTogether, movedAlone);
    EXPECT_NE(movedTogether, together);
    EXPECT_EQ(moreDraws - fewerDraws, 1u) << "two boxes left, in one draw";
    EXPECT_THAT(At(movedTogether, *camera, {0.3f, -0.9f, 3.8f}),
                Shows(At(together, *camera, {0, -0.7f, 3.8f}).ToColor()));
}

TEST_F(WorldDrawingTest, AFrameBendsEachSkinInViewOnceAndNoneOutOfView) {
    AddCamera("Camera", Grey);
    AddShadowedFloor();
    auto lit = std::make_shared<Material>(Shaders::Lit);
    std::vector<Ref<SkinnedMeshRenderer>> pieces;
    for (const Vector3& at : {Vector3(-0.6f, 0, 4), Vector3(0.6f, 0, 4), Vector3(0, 0.8f, 4), Vector3(6, 0, 4)}) {
        pieces.push_back(AddPiece(fmt::format("Piece at {}", at.x), at, Square(0.4f), {lit}));
    }
    Add<Light>("Sun")->GetTransform().SetRotation(FromEuler({0, 35, 0}));
    Screen();
    for (const Ref<SkinnedMeshRenderer>& piece : pieces) piece->Bones()[0]->SetLocalPosition({0, 0.1f, 0});
    const uint64_t before = SkinnedMeshRenderer::Bends();
    const Bitmap moved = Screen();
    EXPECT_EQ(SkinnedMeshRenderer::Bends() - before, 3u) << "the three in view, once each, side by side";
    Screen();
    EXPECT_EQ(SkinnedMeshRenderer::Bends() - before, 3u) << "and not again while their bones stand still";
    pieces.front()->Object().SetActive(false);
    for (const Ref<SkinnedMeshRenderer>& piece : pieces) piece->Bones()[0]->SetLocalPosition({});
    EXPECT_NE(Screen(), moved);
    EXPECT_EQ(SkinnedMeshRenderer::Bends() - before, 5u) << "a hidden one is not bent";
}

TEST_F(WorldDrawingTest, ARayThroughAWorldCanvasReachesTheButtonItMeets) {
    const Ref<Camera> camera = Add<Camera>("Camera");
    camera->Object().SetTag("MainCamera");
    camera->SetBackgroundColor(Grey);
    const auto canvas = Markup::Create(R"(
        <Object name="Sign"><Canvas renderMode="WorldSpace"/>
          <Object name="Left" rect="left 100"><Image color="red"/></Object>
          <Object name="Right" rect="right 100"><Image color="#00FF00"/></Object>
        </Object>)");
    // Two metres wide and one high, five in front of the camera and turned a little.
    canvas->GetRectTransform().SetPlacement({.sizeDelta = {200, 100}});
    canvas->GetTransform().SetLocalScale(Vector3(0.01f));
    canvas->GetTransform().SetPosition({0.3f, 0.2f, 5});
    canvas->GetTransform().SetRotation(FromEuler({0, 20, 0}));

    const Bitmap picture = Screen();
    const auto middle = [&](std::string_view name) {
        const RectTransform& rect = canvas->Find(name)->GetRectTransform();
        return rect.TransformPoint({rect.GetRect().Center(), 0});
    };
    const Vector3 right = middle("Right"), left = middle("Left");
    EXPECT_THAT(At(picture, *camera, right), Shows(Green));
    EXPECT_THAT(At(picture, *camera, left), Shows(Red));

    const auto hitAt = [&](Vector3 world) {
        const auto hits = CanvasSystem::Current().GraphicsAt(Vector2(camera->WorldToScreenPoint(world)));
        return hits.empty() ? std::string("nothing") : hits.front()->Object().Name();
    };
    EXPECT_EQ(hitAt(right), "Right");
    EXPECT_EQ(hitAt(left), "Left");
    EXPECT_EQ(hitAt({-3, 0, 5}), "nothing");
}

TEST_F(WorldDrawingTest, ACameraCanvasStandsAtItsPlaneDistanceInFrontOfItsCamera) {
    const Ref<Camera> camera = AddCamera("Camera", Grey);
    camera->Object().SetTag("MainCamera");
    AddSquare("Wall", {0, 0, 10}, {Unlit(Red)}, Square(8));
    AddSquare("Post", {0, -1, 2}, {Unlit(Blue)}, Square(0.5f));
    const auto canvas = Markup::Create(R"(
        <Object name="Overlay"><Canvas renderMode="ScreenSpaceCamera" planeDistance="5"/>
          <Object name="Panel" rect="left 50"><Image color="#00FF00"/></Object>
        </Object>)");
    canvas->GetComponent<Canvas>()->SetWorldCamera(camera);
    const Bitmap picture = Screen();
    EXPECT_THAT(picture.Pixel(25, 20), Shows(Green)) << "over the wall behind it";
    EXPECT_THAT(picture.Pixel(75, 20), Shows(Red)) << "clear where it draws nothing";
    // The post stands nearer than the canvas, half over its panel.
    EXPECT_THAT(picture.Pixel(53, 75), Shows(Blue));
    EXPECT_THAT(picture.Pixel(46, 75), Shows(Blue));
    const auto hits = CanvasSystem::Current().GraphicsAt({25, 80});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->Object().Name(), "Panel");
}

}  // namespace
}  // namespace Praxim
