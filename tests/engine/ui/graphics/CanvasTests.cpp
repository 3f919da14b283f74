/*
 * Checks how canvases are scaled, hit, masked and drawn, without putting a pixel on a real screen.
 * Tests place images under one root canvas, run a frame with Step, and then ask CanvasSystem for
 * the graphics at a point, the finished frame or whether drawing is needed. Small renderers stand
 * at the end of that path and either ignore what they are given or note which area they were asked
 * to draw. Images that count their fills show when a mesh is built anew rather than kept.
 */
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CameraImage.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Masks.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/SoftShadow.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CountingImage final : public Image {
public:
    int fills = 0;
    // Runs in the middle of building the frame, so a test can change the scene at that moment.
    // Where it is left empty, calling it does nothing.
    Action whileFilling;

    // Gives the tests the canvas units that one pixel covers, which shrink as the image is scaled
    // up.
    float FilledPixelSize() const { return PixelSize(); }

private:
    void FillMesh(Mesh& mesh) override {
        ++fills;
        whileFilling();
        Image::FillMesh(mesh);
    }
};

// Drawing into it still counts as drawing for CanvasSystem, which then has nothing left to draw
// until something changes.
struct NullRenderer final : Renderer {
    void Draw(const DrawList&) override {}
    void Draw(const DrawList&, const Rect&) override {}
    void ReadPixels(Bitmap&) override {}
    void DrawWorld(const WorldView&) override {}
    void Draw(const DrawList&, const std::shared_ptr<RenderTexture>&) override {}
    Bitmap ReadPixels(const std::shared_ptr<RenderTexture>&) override { return {}; }
};

class CanvasTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = &Add<Canvas>("Root")->Object();
    }

    /// An image at a place measured from its parent's bottom left corner.
    template <class T = CountingImage>
    Ref<T> AddImage(std::string name, Ref<SceneObject> parent, Rect rect) {
        const auto object = SceneObject::Create(std::move(name), parent);
        // Both anchors are the parent's bottom left corner and the pivot is the image's middle, so
        // the anchored position is the centre: {0, 200, 100, 100} is placed at (50, 250). Tests
        // that later set an anchored position or turn the image move or turn it by that centre.
        object->GetRectTransform().SetPlacement({{}, {}, Vector2(0.5f), rect.Center(), rect.Size()});
        return object->AddComponent<T>();
    }

    std::vector<std::string> NamesAt(Vector2 point) {
        std::vector<std::string> names;
        // The graphic drawn last, and so on top, comes first.
        for (const auto& graphic : CanvasSystem::Current().GraphicsAt(point)) names.push_back(graphic->Object().Name());
        return names;
    }

    /// Runs a frame, and returns whether it had to be drawn.
    bool StepDraws() {
        Step();
        // Has to be read before Draw, which settles the need for drawing.
        const bool needed = CanvasSystem::Current().NeedsDrawing();
        NullRenderer renderer;
        CanvasSystem::Current().Draw(renderer);
        return needed;
    }

    Ref<SceneObject> root;
};

TEST_F(CanvasTest, ARootCoversTheScreenAtItsScalersScale) {
    root->AddComponent<CanvasScaler>();
    EXPECT_EQ(root->GetRectTransform().Size(), Vector2(1080, 1920));

    CanvasSystem::Current().SetScreenSize({270, 600});
    // The canvas stays 1080 units wide, so 270 pixels give a scale of 0.25, and 600 pixels of
    // height become 600 / 0.25 = 2400 units. The world rectangle is in pixels, and a nested canvas
    // reports its root's scale.
    EXPECT_EQ(root->GetRectTransform().Size(), Vector2(1080, 2400));
    EXPECT_EQ(root->GetRectTransform().WorldRect(), (Rect{0, 0, 270, 600}));
    EXPECT_EQ(SceneObject::Create("Nested", root)->AddComponent<Canvas>()->ScaleFactor(), 0.25f);
}

TEST_F(CanvasTest, AScreenWiderThanTheScalersWidestShapeShowsTheCanvasAtThatShapeInItsMiddle) {
    root->AddComponent<CanvasScaler>([](CanvasScaler& scaler) { scaler.SetWidestAspect(0.75f); });
    const auto child = AddImage("Child", root, {0, 0, 1080, 100});
    CanvasSystem::Current().SetScreenSize({1280, 960});
    Step();
    // At an aspect of 0.75, a height of 960 allows a width of 720, which leaves (1280 - 720) / 2 =
    // 280 pixels on either side. The scale is 720 / 1080, so the height is 960 * 1.5 = 1440 units.
    // The point at x = 100 below falls in the left margin.
    EXPECT_EQ(root->GetRectTransform().WorldRect(), (Rect{280, 0, 720, 960}));
    EXPECT_EQ(root->GetRectTransform().Size(), Vector2(1080, 1440)) << "scaled by the width it shows";
    EXPECT_THAT(NamesAt({300, 10}), ElementsAre("Child"));
    EXPECT_THAT(NamesAt({100, 10}), testing::IsEmpty());

    CanvasSystem::Current().SetScreenSize({540, 1200});
    Step();
    EXPECT_EQ(root->GetRectTransform().WorldRect(), (Rect{0, 0, 540, 1200})) << "a narrower screen is covered";
}

TEST_F(CanvasTest, ACameraImageGivesItsCameraATextureOfItsSizeOnTheScreen) {
    root->AddComponent<CanvasScaler>();
    CanvasSystem::Current().SetScreenSize({540, 960});
    const Ref<Camera> camera = Add<Camera>("Camera");
    const auto image = AddImage<RawImage>("Stage", root, {0, 0, 800, 600});
    const Ref<CameraImage> shown =
        image->Object().AddComponent<CameraImage>([&](CameraImage& added) { added.camera = camera; });
    Step();
    ASSERT_TRUE(shown->Texture());
    EXPECT_EQ(shown->Texture()->Size(), Vector2(400, 300)) << "half a canvas unit a pixel";
    EXPECT_EQ(camera->TargetTexture(), shown->Texture());
    EXPECT_EQ(image->GetTexture(), shown->Texture());

    CanvasSystem::Current().SetScreenSize({1080, 1920});
    Step();
    EXPECT_EQ(camera->TargetTexture()->Size(), Vector2(800, 600)) << "made again for the new size";
    // A size set by hand replaces the one measured on the screen, which would still be 800 by 600.
    shown->textureSize = {1024, 1024};
    Step();
    EXPECT_EQ(image->GetTexture()->Size(), Vector2(1024, 1024));
}

TEST_F(CanvasTest, HitsFollowTheOrderOfDrawing) {
    const auto first = AddImage("First", root, {0, 0, 100, 100});
    // A fully transparent image still takes hits.
    AddImage("Child", first->Object(), {0, 0, 50, 50})->SetColor(Color::Clear());
    const auto second = AddImage("Second", root, {0, 0, 100, 100});
    EXPECT_THAT(NamesAt({10, 10}), ElementsAre("Second", "Child", "First"));

    // The point (60, 60) is outside the child, so just the two larger images are compared. A
    // nested canvas's sorting order has no effect until it overrides sorting; then 5 lifts the
    // first image above its later sibling.
    const auto nested = first->Object().AddComponent<Canvas>();
    nested->SetSortingOrder(5);
    EXPECT_THAT(NamesAt({60, 60}), ElementsAre("Second", "First"));
    nested->SetOverrideSorting(true);
    EXPECT_THAT(NamesAt({60, 60}), ElementsAre("First", "Second"));
    // Disabling the nested canvas removes the image on its own object from the hits, and the child
    // below it too.
    nested->SetEnabled(false);
    EXPECT_THAT(NamesAt({10, 10}), ElementsAre("Second"));

    // Turned by 45 degrees about (50, 50), the square reaches 70.7 from its centre along the axes
    // but still 50 along the diagonals. So (115, 50), 65 away, is now inside, and (10, 10), 56.6
    // away on a diagonal, is outside.
    second->GetTransform().SetLocalEulerAngles({0, 0, 45});
    EXPECT_THAT(NamesAt({10, 10}), IsEmpty());
    EXPECT_THAT(NamesAt({115, 50}), ElementsAre("Second"));
    second->SetTakesHits(false);
    EXPECT_THAT(NamesAt({50, 50}), IsEmpty());
}

TEST_F(CanvasTest, MasksAndGroupsLimitHits) {
    SceneObject& window = AddImage("Window", root, {0, 0, 100, 100})->Object();
    SceneObject& content = AddImage("Content", window, {0, 0, 300, 300})->Object();
    window.AddComponent<RectMask>();
    EXPECT_THAT(NamesAt({200, 50}), IsEmpty());
    EXPECT_EQ(CanvasSystem::Current().VisibleArea(content), (Rect{0, 0, 100, 100}));

    const auto group = window.AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    EXPECT_THAT(NamesAt({50, 50}), IsEmpty());
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(content));

    // The content's own group cuts it off from the window's, so it takes hits again while the
    // window behind it stays blocked.
    content.AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("Content"));
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(content));
}

TEST_F(CanvasTest, CostFollowsChange) {
    const auto shown = AddImage("Shown", root, {0, 0, 100, 100});
    const auto other = AddImage("Other", root, {0, 200, 100, 100});
    const auto distant = AddImage("Distant", root, {0, 5000, 100, 100});
    EXPECT_TRUE(StepDraws());
    EXPECT_FALSE(StepDraws());

    // The image lies far above the screen: a change to it needs no drawing, and its mesh is not
    // built until it comes into view at the end of the test.
    distant->SetColor(Color::Black());
    EXPECT_FALSE(StepDraws());
    EXPECT_EQ(distant->fills, 0);

    other->SetColor(Color::Black());
    EXPECT_TRUE(StepDraws());
    shown->GetRectTransform().SetAnchoredPosition({70, 70});
    EXPECT_TRUE(StepDraws());
    root->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    EXPECT_TRUE(StepDraws());
    shown->FadeTint(Color::Black(), 0.1f);
    StepSeconds(0.2);
    EXPECT_EQ(shown->Tint(), Color::Black());
    // Moving, fading the group and tinting all draw the kept mesh again without filling it. The
    // other image's second fill comes from its change of colour.
    EXPECT_EQ(shown->fills, 1);
    EXPECT_EQ(other->fills, 2);

    distant->GetRectTransform().SetAnchoredPosition({300, 300});
    Step();
    EXPECT_EQ(distant->fills, 1);
}

TEST_F(CanvasTest, NewPixelsInATextureAreDrawn) {
    const auto texture = std::make_shared<Texture>(Bitmap(2, 2));
    AddImage<RawImage>("Video", root, {0, 0, 100, 100})->SetTexture(texture);
    StepDraws();
    // The image itself is not touched; the change is noticed through the texture it shows, and one
    // drawing settles it.
    texture->SetPixels(Bitmap(2, 2, Color::Black()));
    EXPECT_TRUE(StepDraws());
    EXPECT_FALSE(StepDraws());
}

TEST_F(CanvasTest, WhenOnlyATextureChangedOnlyItsAreaIsDrawnAgain) {
    /// Remembers what it was asked to draw again: nothing for the whole frame.
    struct AreaRenderer final : Renderer {
        void Draw(const DrawList&) override { changed.reset(); }
        // An empty area means that the picture already held is still right, which differs from no
        // area at all, the mark of a whole frame.
        void Draw(const DrawList&, const Rect& area) override { changed = area; }
        void ReadPixels(Bitmap&) override {}
        void DrawWorld(const WorldView&) override {}
        void Draw(const DrawList&, const std::shared_ptr<RenderTexture>&) override {}
        Bitmap ReadPixels(const std::shared_ptr<RenderTexture>&) override { return {}; }
        std::optional<Rect> changed;
    };
    const auto texture = std::make_shared<Texture>(Bitmap(2, 2));
    const auto video = AddImage<RawImage>("Video", root, {10, 20, 30, 40});
    video->SetTexture(texture);
    const auto other = AddImage("Other", root, {100, 100, 50, 50});
    // Two are needed because a partial drawing relies on what the same renderer drew before.
    AreaRenderer renderer, another;
    const auto draw = [&](AreaRenderer& into) {
        Step();
        CanvasSystem::Current().Draw(into);
        return into.changed;
    };
    EXPECT_EQ(draw(renderer), std::nullopt) << "the first frame is drawn whole";
    texture->SetPixels(Bitmap(2, 2, Color::Black()));
    EXPECT_EQ(draw(renderer), (Rect{10, 20, 30, 40}));
    EXPECT_EQ(draw(renderer), Rect()) << "nothing changed";

    texture->SetPixels(Bitmap(2, 2, Color::White()));
    other->SetColor(Color::Black());
    EXPECT_EQ(draw(renderer), std::nullopt) << "a graphic changed too";
    texture->SetPixels(Bitmap(2, 2, Color::Black()));
    EXPECT_EQ(draw(another), std::nullopt) << "another renderer holds another picture";
    video->SetTexture(std::make_shared<Texture>(Bitmap(2, 2)));
    EXPECT_EQ(draw(another), std::nullopt) << "another texture";
}

TEST_F(CanvasTest, AMeshIsKeptWhileItsScaleChangesAndFitsWhenThatEnds) {
    const auto image = AddImage("Pulse", root, {0, 0, 100, 100});
    for (int frame = 0; frame <= 10; ++frame) {
        // The scale goes from 1.00 to 1.10 and changes in each frame after the first, so the mesh
        // of the first frame is stretched rather than rebuilt. Once the scale has rested for the
        // three frames below, the mesh is filled for 1.1, where a pixel covers 1 / 1.1 units.
        image->GetTransform().SetLocalScale(Vector3(1 + frame * 0.01f));
        Step();
    }
    EXPECT_EQ(image->fills, 1);
    Step(3);
    EXPECT_EQ(image->fills, 2);
    EXPECT_FLOAT_EQ(image->FilledPixelSize(), 1 / 1.1f);
}

TEST_F(CanvasTest, BadRectanglesAndMeddlingGraphicsDoNotHideTheRest) {
    for (const float side : {0.0f, -5.0f, NAN, INFINITY, 1e30f}) {
        // Even the side of 1e30 stays off the screen, as it ends at -1e30.
        const auto bad = AddImage("Bad", root, {-2e30f, 0, side, side});
        bad->SetRadius(10);
        bad->SetBorderWidth(2);
    }
    const auto meddler = AddImage("Meddler", root, {200, 0, 100, 100});
    const auto victim = AddImage("Victim", root, {400, 0, 100, 100});
    // The victim is a later sibling, so it is destroyed while the frame is being built and before
    // its own turn; the hit query then arrives at the same awkward moment.
    meddler->whileFilling = {this, [&] {
                                 victim->Object().DestroyImmediate();
                                 NamesAt({});
                             }};
    AddImage("Good", root, {0, 0, 100, 100});
    Step();
    // Two plain rectangles of four vertices each: the meddler and the good image. The bad ones and
    // the victim add none.
    EXPECT_EQ(CanvasSystem::Current().Frame().Vertices().size(), 8u);
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("Good"));
}

// What lies beneath the frame, such as the 3D world, does not show where plain opaque colour covers it; whatever may
// let it through is not counted.
TEST_F(CanvasTest, TheFrameKnowsWhereOpaqueColourCoversTheScreen) {
    const auto card = AddImage<Image>("Card", root, {0, 0, 200, 100});
    card->SetRadius(20);
    card->Object().AddComponent<SoftShadow>();
    AddImage<Image>("Square", root, {300, 0, 100, 100});
    AddImage<Image>("Faint", root, {0, 200, 100, 100})->SetColor(Color::White().WithAlpha(0.5f));
    // The pixels are all white, yet a sprite is not counted as plain colour.
    AddImage<Image>("Picture", root, {200, 200, 100, 100})
        ->SetSprite(std::make_shared<Sprite>(std::make_shared<Texture>(Bitmap(2, 2, Color::White()))));
    const auto half = AddImage<Image>("Half", root, {400, 200, 100, 100});
    half->SetMode(ImageMode::Filled);
    half->SetFillAmount(0.5f);
    const auto faded = AddImage<Image>("Faded", root, {0, 400, 100, 100});
    faded->Object().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    const auto mask = AddImage<Image>("Mask", root, {200, 400, 100, 100});
    mask->Object().AddComponent<ShapeMask>()->SetShowGraphic(false);
    AddImage<Image>("Masked", mask->Object(), {0, 0, 100, 100});
    Step();

    const std::span<const Rect> opaque = CanvasSystem::Current().Frame().Opaque();
    // Just the card and the square count, in the order of drawing. The shadow, the translucent,
    // textured, half filled and faded images, and those in the mask are left out.
    ASSERT_EQ(opaque.size(), 2u);
    const Rect inCard = opaque[0], square = opaque[1];
    EXPECT_EQ(inCard.Intersection({0, 0, 200, 100}), inCard) << "within the card";
    // The rectangle has to avoid the round corners without giving up much. With a radius of 20, an
    // inset of 20 * (1 - 0.707), about 5.9, touches the arcs and still holds these points, which
    // are 10 from an edge.
    EXPECT_TRUE(inCard.Contains({100, 50}) && inCard.Contains({10, 50}) && inCard.Contains({100, 90}));
    EXPECT_FALSE(inCard.Contains({2, 2})) << "a rounded corner lets the world through";
    EXPECT_EQ(square, Rect(300, 0, 100, 100));

    card->SetColor(Color::White().WithAlpha(0.99f));
    Step();
    EXPECT_EQ(CanvasSystem::Current().Frame().Opaque().size(), 1u);
}

TEST_F(CanvasTest, ACameraProjectsBothWays) {
    const auto camera = Add<Camera>();
    camera->SetFieldOfView(90);
    camera->GetTransform().SetPosition({1, 2, 3});
    camera->GetTransform().SetEulerAngles({0, 90, 0});

    const Vector3 world(11, 7, 3), screen = camera->WorldToScreenPoint(world);
    // The camera faces along x, so the point is 10 ahead, 5 up and not to the side. With a field
    // of 90 degrees, half the view's height is 10 at that depth, so the point is halfway from the
    // middle to the top: 480 + 240 = 720 on a screen 960 high. The third number is the depth.
    EXPECT_LT(glm::distance(screen, {270, 720, 10}), 0.01f);
    EXPECT_LT(glm::distance(camera->ScreenToWorldPoint(screen), world), 0.01f);
    const Ray ray = camera->ScreenPointToRay(screen);
    // Going as far along the ray as the point is from its origin must reach the point, wherever on
    // the line the ray starts.
    EXPECT_LT(glm::distance(ray.PointAt(glm::distance(ray.Origin, world)), world), 0.01f);
}

}  // namespace
}  // namespace Praxim
