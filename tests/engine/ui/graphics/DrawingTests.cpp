#include <chrono>
#include <thread>

#include "engine/platform/Window.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/gl/BatchKinds.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

constexpr Color32 White(255, 255, 255), Black(0, 0, 0), Red(255, 0, 0), Blue(0, 0, 255), Grey(128, 128, 128);

MATCHER_P2(IsNear, expected, tolerance, "") {
    *result_listener << "which is " << arg.ToColor().ToHtml();
    return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b)}) <=
           tolerance;
}

/// Draws markup on a white screen of 100 by 100 pixels, through the real renderer.
class DrawingTest : public EngineTest {
protected:
    void SetUp() override {
        Bitmap flag(40, 20, Blue);
        flag.Write({0, 0, 40, 10}, Bitmap(40, 10, Red).Bytes(), 160);
        WriteResource("flag.png", PictureFiles::EncodePng(flag));
        EngineTest::SetUp();
        CanvasSystem::Current().SetScreenSize(window.PixelSize());
    }

    Ref<SceneObject> Show(std::string_view markup) {
        if (root) root->DestroyImmediate();
        return root = Markup::Create(fmt::format("<Object><Canvas/>{}</Object>", markup));
    }

    Bitmap Picture() {
        Step();
        CanvasSystem::Current().Draw(*renderer);
        return renderer->ReadPixels();
    }

    Window window{{.Size = {100, 100}, .OffScreen = true}};
    std::unique_ptr<Renderer> renderer = Renderer::CreateForOpenGl();
    Ref<SceneObject> root;
};

TEST_F(DrawingTest, GraphicsPutTheRightPixelsOnTheScreen) {
    struct Probe {
        /// From the top left corner.
        int x, y;
        Color32 color;
        int tolerance = 2;
    };
    const std::pair<std::string_view, std::vector<Probe>> cases[]{
        {R"(<Object rect="top-left 30 20 10.3 10.3"><Image color="red" radius="8"/></Object>)",
         {{25, 9, White},
          {25, 10, Red},
          {25, 29, Red},
          {25, 30, White},
          {10, 10, White},
          {12, 12, {255, 100, 100}, 90}}},
        {R"(<Object><Image color="#0000" borderWidth="4" borderColor="blue"/></Object>)",
         {{3, 50, Blue}, {4, 50, White}}},
        {R"(<Object><CanvasGroup alpha="0.5"/><Object><Image color="black"/></Object></Object>)", {{50, 50, Grey}}},
        {R"(<Object><Image sprite="flag" fit="Contain"/></Object>)", {{50, 20, White}, {50, 30, Red}, {50, 70, Blue}}},
        {R"(<Object><Image sprite="flag" mode="Sliced" slices="12 4 4" fillCenter="false"/></Object>)",
         {{50, 5, Red}, {1, 20, Blue}, {50, 50, White}}},
        {R"(<Object><Image color="red" mode="Filled" fillAmount="0.3" fillWay="Up"/></Object>)",
         {{50, 69, White}, {50, 70, Red}}},
        {R"(<Object><Image color="red" mode="Filled" fillAmount="0.75" fillWay="Clockwise"/></Object>)",
         {{75, 25, Red}, {75, 74, Red}, {25, 75, Red}, {25, 25, White}}},
        {R"(<Object><Polyline color="black" points="-40 0, 0 0, 40 0" dashes="20 10" thickness="4"/></Object>)",
         {{20, 50, Black}, {35, 50, White}, {50, 50, Black}, {65, 50, White}, {80, 50, Black}, {50, 53, White}}},
        {R"(<Object rect="left 40"><RectMask/><Object rect="left 100"><Image color="red"/></Object></Object>)",
         {{39, 50, Red}, {40, 50, White}}},
        {R"(<Object><Image radius="50" color="blue"/><ShapeMask/>
              <Object rect="left 50"><Image color="black"/><ShapeMask showGraphic="false"/>
                <Object rect="top-left 100 50"><Image color="red"/></Object>
              </Object>
            </Object>)",
         {{5, 5, White}, {30, 30, Red}, {70, 30, Blue}, {30, 70, Blue}, {14, 14, {190, 100, 160}, 90}}},
        {R"(<Object><VerticalLayout/><Object><Image sprite="flag" fit="Cover"/></Object></Object>)",
         {{50, 20, Red}, {50, 49, Blue}, {50, 50, White}}},
    };
    for (const auto& [markup, probes] : cases) {
        Show(markup);
        const Bitmap picture = Picture();
        for (const Probe& probe : probes) {
            EXPECT_THAT(picture.Pixel(probe.x, probe.y), IsNear(probe.color, probe.tolerance))
                << probe.x << "," << probe.y << " of " << markup;
        }
    }
}

TEST_F(DrawingTest, FramesReadIntoOnePictureShareItsMemory) {
    Show(R"(<Object><Image color="red"/></Object>)");
    Step();
    CanvasSystem::Current().Draw(*renderer);
    Bitmap picture;
    renderer->ReadPixels(picture);
    const uint8_t* memory = picture.Bytes().data();
    Show(R"(<Object><Image color="blue"/></Object>)");
    Step();
    CanvasSystem::Current().Draw(*renderer);
    renderer->ReadPixels(picture);
    EXPECT_EQ(picture.Bytes().data(), memory);
    EXPECT_THAT(picture.Pixel(50, 50), IsNear(Blue, 0));
    EXPECT_EQ(picture, renderer->ReadPixels());
}

TEST_F(DrawingTest, AChangedTextureIsUploadedAgain) {
    const auto texture = std::make_shared<Texture>(Bitmap(100, 100, PixelFormat::Alpha), TextureFilter::Linear);
    Show(R"(<Object><RawImage color="red"/></Object>)")->GetComponentInChildren<RawImage>()->SetTexture(texture);
    EXPECT_THAT(Picture().Pixel(11, 20), IsNear(White, 0));

    texture->Write({10, 20, 3, 1}, std::array<uint8_t, 3>{0, 255, 0}, 3);
    texture->Write({70, 80, 1, 1}, std::array<uint8_t, 1>{255}, 1);
    const Bitmap picture = Picture();
    EXPECT_THAT(picture.Pixel(11, 20), IsNear(Red, 2));
    EXPECT_THAT(picture.Pixel(12, 20), IsNear(White, 2));
    EXPECT_THAT(picture.Pixel(70, 80), IsNear(Red, 2));

    texture->SetPixels(Bitmap(3, 3, Black));
    EXPECT_THAT(Picture().Pixel(50, 50), IsNear(Black, 0));
}

TEST_F(DrawingTest, AShrunkPictureIsAveragedWithoutItsTransparentColours) {
    Bitmap stripes(800, 800, Red.WithAlpha(0));
    for (int y = 0; y < 800; y += 4) stripes.Write({0, y, 800, 2}, Bitmap(800, 2, Black).Bytes(), 3200);
    Show("<Object rect=\"center 93 93\"><RawImage/></Object>")
        ->GetComponentInChildren<RawImage>()
        ->SetTexture(std::make_shared<Texture>(std::move(stripes)));
    const Bitmap picture = Picture();
    for (int y = 10; y < 90; ++y) ASSERT_THAT(picture.Pixel(50, y), IsNear(Grey, 4));
}

TEST_F(DrawingTest, APictureDrawnSmallAndThenLargeIsSharpAtBothSizes) {
    Bitmap checks(64, 64, White);
    for (int y = 0; y < 64; ++y) {
        for (int x = y % 2; x < 64; x += 2) checks.Write({x, y, 1, 1}, std::array<uint8_t, 4>{0, 0, 0, 255}, 4);
    }
    const Ref<RawImage> image =
        Show(R"(<Object rect="top-left 16 16"><RawImage/></Object>)")->GetComponentInChildren<RawImage>();
    image->SetTexture(Texture::Decode(PictureFiles::EncodePng(checks)));
    EXPECT_THAT(Picture().Pixel(8, 8), IsNear(Grey, 4));

    image->GetRectTransform().SetSizeDelta({64, 64});
    const Bitmap picture = Picture();
    for (const auto& [x, y] : {std::pair(0, 0), {1, 0}, {10, 31}, {11, 31}, {63, 63}}) {
        EXPECT_THAT(picture.Pixel(x, y), IsNear((x + y) % 2 ? White : Black, 2)) << x << "," << y;
    }
}

TEST_F(DrawingTest, APictureDrawnLargeAndThenSmallIsAveragedFromItsSmallerLevels) {
    Bitmap stripes(64, 64, White);
    for (int y = 0; y < 64; y += 2) stripes.Write({0, y, 64, 1}, Bitmap(64, 1, Black).Bytes(), 256);
    const Ref<RawImage> image =
        Show(R"(<Object rect="top-left 64 64"><RawImage/></Object>)")->GetComponentInChildren<RawImage>();
    image->SetTexture(Texture::Decode(PictureFiles::EncodePng(stripes)));
    EXPECT_THAT(Picture().Pixel(10, 10), IsNear(Black, 2));

    image->GetRectTransform().SetSizeDelta({13, 13});
    const Bitmap picture = Picture();
    for (int y = 1; y < 12; ++y) ASSERT_THAT(picture.Pixel(6, y), IsNear(Grey, 4)) << y;
}

TEST_F(DrawingTest, WhatTheRendererPreparesAheadNeverShows) {
    const auto texture = std::make_shared<Texture>(Bitmap(2, 2, Blue), TextureFilter::Linear);
    Show(R"(<Object><Image sprite="flag"/><ShapeMask/><Object rect="left 50"><Image color="red"/></Object></Object>
        <Object rect="right 30"><RawImage/></Object>)")
        ->GetComponentInChildren<RawImage>()
        ->SetTexture(texture);
    Picture();
    texture->SetPixels(Bitmap(2, 2, Black));
    const Bitmap before = Picture();
    int kinds = 1;
    while (renderer->Prepare(Renderer::Kinds::BatchesAndWorld)) ASSERT_LT(++kinds, 300);
    EXPECT_GT(kinds, 10);
    EXPECT_FALSE(renderer->Prepare(Renderer::Kinds::BatchesAndWorld));
    CanvasSystem::Current().Draw(*renderer);
    EXPECT_EQ(renderer->ReadPixels(), before);

    // Rehearsing into the picture that partial frames are drawn into leaves nothing of itself there either.
    texture->SetPixels(Bitmap(2, 2, Red));
    const Bitmap partly = Picture();
    const std::unique_ptr<Renderer> fresh = Renderer::CreateForOpenGl();
    CanvasSystem::Current().Draw(*fresh);
    EXPECT_EQ(fresh->ReadPixels(), partly);
}

// A driver that draws in software compiles code for each kind of batch, several milliseconds each: a fresh renderer
// readies one kind at a time, and text, which the splash shows in the frame after its first, in the preparation after
// the first frame.
TEST_F(DrawingTest, AFreshRendererReadiesOneKindAtATimeAndTextAfterTheFirstFrame) {
    Show(R"(<Object><Image color="blue"/></Object>)");
    Step();
    const std::unique_ptr<Renderer> fresh = Renderer::CreateForOpenGl();
    CanvasSystem::Current().Draw(*fresh);
    fresh->PrepareAfterFirstFrame(Renderer::Kinds::Batches);
    Show(R"(<Object><Image color="blue"/></Object><Object><Text text="Praxim" fontSize="20"/></Object>)");
    Step();
    int kinds = BatchKindsFirstDrawn();
    CanvasSystem::Current().Draw(*fresh);
    EXPECT_EQ(BatchKindsFirstDrawn(), kinds) << "the text's kind was readied";

    int calls = 0;
    for (bool more = true; more; ++calls) {
        more = fresh->Prepare(Renderer::Kinds::Batches);
        EXPECT_LE(BatchKindsFirstDrawn() - kinds, 1) << "call " << calls;
        kinds = BatchKindsFirstDrawn();
        ASSERT_LT(calls, 300);
    }
}

// What a camera drew, as a set shows its view, a texel to a pixel, and a dialogue its stage, scaled: drawn whole and
// then alone as the camera draws again, into the kept picture that is copied to the window. After the pages'
// rehearsals none of it is a kind that the driver has no code for yet.
TEST_F(DrawingTest, WhatTheRendererPreparesAheadCoversWhatACameraDrewOnTheScreen) {
    Picture();
    int kinds = 1;
    while (renderer->Prepare(Renderer::Kinds::Batches)) ASSERT_LT(++kinds, 300);
    const int drawn = BatchKindsFirstDrawn();

    const std::shared_ptr<RenderTexture> views[] = {std::make_shared<RenderTexture>(30, 20, 0),
                                                    std::make_shared<RenderTexture>(30, 20, 0)};
    const Ref<SceneObject> shown = Show(R"(<Object rect="top-left 30 20 10 10"><RawImage/></Object>
        <Object rect="top-left 20 14 60 60"><RawImage/></Object>)");
    const std::vector<Ref<RawImage>> images = shown->GetComponentsInChildren<RawImage>();
    ASSERT_EQ(images.size(), 2u);
    for (size_t at = 0; at < images.size(); ++at) images[at]->SetTexture(views[at]);
    Picture();
    for (const auto& view : views) view->MarkDrawn();
    Step();
    ASSERT_TRUE(CanvasSystem::Current().NeedsDrawing());
    Picture();
    EXPECT_EQ(BatchKindsFirstDrawn(), drawn);
    views[0]->MarkDrawn();
    Step();
    ASSERT_TRUE(CanvasSystem::Current().NeedsDrawing());
    Picture();
    EXPECT_EQ(BatchKindsFirstDrawn(), drawn);
}

TEST_F(DrawingTest, WhatATextureShowsIsDrawnAgainAndTheRestKept) {
    const auto left = std::make_shared<Texture>(Bitmap(2, 2, Red), TextureFilter::Linear);
    const auto right = std::make_shared<Texture>(Bitmap(2, 2, Blue), TextureFilter::Linear);
    // Each small enough to be drawn alone; a bar along the top tells the picture's top from its bottom.
    const Ref<SceneObject> shown = Show(R"(<Object rect="top 10"><Image color="black"/></Object>
        <Object rect="left 20"><RawImage/></Object>
        <Object rect="right 22"><RawImage/><Object rect="stretch 5"><Image color="black" radius="4"/></Object></Object>)");
    const auto images = shown->GetComponentsInChildren<RawImage>();
    images[0]->SetTexture(left);
    images[1]->SetTexture(right);
    const auto expect = [&](Color32 onLeft, Color32 onRight) {
        const Bitmap picture = Picture();
        EXPECT_THAT(picture.Pixel(10, 50), IsNear(onLeft, 0));
        EXPECT_THAT(picture.Pixel(50, 5), IsNear(Black, 0));
        EXPECT_THAT(picture.Pixel(50, 95), IsNear(White, 0));
        EXPECT_THAT(picture.Pixel(50, 50), IsNear(White, 0));
        EXPECT_THAT(picture.Pixel(80, 50), IsNear(onRight, 0));
        EXPECT_THAT(picture.Pixel(89, 50), IsNear(Black, 0));
        return picture;
    };
    expect(Red, Blue);
    right->SetPixels(Bitmap(2, 2, Red));
    expect(Red, Red);
    left->SetPixels(Bitmap(2, 2, Blue));
    const Bitmap partly = expect(Blue, Red);

    const std::unique_ptr<Renderer> fresh = Renderer::CreateForOpenGl();
    CanvasSystem::Current().Draw(*fresh);
    EXPECT_EQ(fresh->ReadPixels(), partly) << "as if drawn whole";
}

// An opaque rectangle of one colour over the whole screen is where the frame starts: what lies beneath it never shows,
// what lies over it does, in the same batch or another, in whole frames and partial ones; and a fresh renderer draws
// a page of it alone, as a first frame is, without code for a kind of batch.
TEST_F(DrawingTest, WhatAPlainRectangleOverTheWholeScreenCoversIsNotDrawn) {
    const auto texture = std::make_shared<Texture>(Bitmap(2, 2, Blue), TextureFilter::Linear);
    Show(R"(<Object><Image color="blue"/></Object>
        <Object rect="top-left 40 40 10 10"><Image color="white"/></Object>
        <Object><Image color="red"/></Object>
        <Object rect="top-left 20 20 20 20"><Image color="black"/></Object>
        <Object rect="top-left 20 20.5 60 20"><Image color="#00F8"/></Object>
        <Object rect="top-left 20 20 20 60"><RawImage/></Object>)")
        ->GetComponentInChildren<RawImage>()
        ->SetTexture(texture);
    const auto expect = [&](Color32 textured) {
        const Bitmap picture = Picture();
        for (const auto& [x, y] : {std::pair(0, 0), {15, 15}, {99, 99}, {0, 99}, {99, 0}, {70, 41}}) {
            EXPECT_THAT(picture.Pixel(x, y), IsNear(Red, 0)) << x << "," << y;
        }
        EXPECT_THAT(picture.Pixel(30, 30), IsNear(Black, 0));
        EXPECT_THAT(picture.Pixel(70, 30), IsNear(Color32(119, 0, 136), 2));
        EXPECT_THAT(picture.Pixel(30, 70), IsNear(textured, 0));
        return picture;
    };
    expect(Blue);
    texture->SetPixels(Bitmap(2, 2, Black));
    const Bitmap partly = expect(Black);

    const std::unique_ptr<Renderer> fresh = Renderer::CreateForOpenGl();
    CanvasSystem::Current().Draw(*fresh);
    EXPECT_EQ(fresh->ReadPixels(), partly) << "as if drawn whole";
    Show(R"(<Object><Image color="blue"/></Object>)");
    Step();
    const std::unique_ptr<Renderer> first = Renderer::CreateForOpenGl();
    const int kinds = BatchKindsFirstDrawn();
    CanvasSystem::Current().Draw(*first);
    EXPECT_EQ(BatchKindsFirstDrawn(), kinds);
    const Bitmap page = first->ReadPixels();
    for (const auto& [x, y] : {std::pair(0, 0), {50, 50}, {99, 99}}) EXPECT_THAT(page.Pixel(x, y), IsNear(Blue, 0));
}

TEST(TexturePixels, ARendererTakesTheDecodedPixelsItselfAndCopiesThoseThatCannotBeDecodedAgain) {
    const Bitmap flag(3, 2, Red);
    const auto decoded = Texture::Decode(PictureFiles::EncodePng(flag));
    const uint8_t* memory = decoded->Pixels().Bytes().data();
    EXPECT_EQ(decoded->TakePixels().Bytes().data(), memory);
    EXPECT_EQ(decoded->Pixels(), flag);

    const auto made = std::make_shared<Texture>(flag);
    EXPECT_EQ(made->TakePixels(), flag);
    EXPECT_EQ(made->Pixels(), flag);
    decoded->Write({0, 0, 1, 1}, Bitmap(1, 1, Blue).Bytes(), 4);
    EXPECT_EQ(decoded->TakePixels(), decoded->Pixels());
}

TEST_F(DrawingTest, ADecodedPictureKeepsOnlyItsFileOnceUploaded) {
    const Bitmap flag(3, 2, Red);
    const auto texture = Texture::Decode(PictureFiles::EncodePng(flag));
    Show(R"(<Object><RawImage/></Object>)")->GetComponentInChildren<RawImage>()->SetTexture(texture);
    EXPECT_THAT(Picture().Pixel(50, 50), IsNear(Red, 0));
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Pixels(), flag);

    texture->Write({0, 0, 3, 2}, Bitmap(3, 2, Blue).Bytes(), 12);
    EXPECT_THAT(Picture().Pixel(50, 50), IsNear(Blue, 0));
    EXPECT_EQ(texture->Pixels(), Bitmap(3, 2, Blue));
}

// A page may hold many packaged pictures that nothing shows yet: each is decoded when it is first drawn. One whose
// header is whole but whose rows are damaged says so then, once, and draws nothing.
TEST_F(DrawingTest, APackagedPictureIsDecodedWhenFirstDrawnAndOneDamagedSaysSoThenAndDrawsNothing) {
    Bitmap stripes(40, 40, Blue);
    for (int y = 0; y < 40; y += 2) stripes.Write({0, y, 40, 1}, Bitmap(40, 1, Color32(y * 6, 0, 0)).Bytes(), 160);
    const std::string file = PictureFiles::EncodePng(stripes);
    WriteResource("broken.png", file.substr(0, file.size() * 2 / 3));
    const Ref<SceneObject> page = Show(R"(<Object rect="left 50"><Image sprite="flag"/></Object>
                                          <Object rect="right 50"><Image sprite="broken"/></Object>)");
    const std::vector<Ref<Image>> images = page->GetComponentsInChildren<Image>();
    ASSERT_EQ(images.size(), 2u);
    const std::shared_ptr<Texture> flag = images[0]->GetSprite()->GetTexture();
    const std::shared_ptr<Texture> broken = images[1]->GetSprite()->GetTexture();
    EXPECT_FALSE(flag->HoldsPixels());
    EXPECT_EQ(broken->Size(), Vector2(40, 40)) << "the header gives the size";
    EXPECT_EQ(log.Take(LogKind::Error), 0) << "nothing is decoded as the page is made";

    const size_t decoded = Texture::DecodedAgainCount();
    const Bitmap picture = Picture();
    EXPECT_THAT(picture.Pixel(25, 25), IsNear(Red, 0));
    EXPECT_THAT(picture.Pixel(25, 75), IsNear(Blue, 0));
    EXPECT_THAT(picture.Pixel(75, 25), IsNear(White, 0));
    EXPECT_THAT(picture.Pixel(75, 75), IsNear(White, 0));
    EXPECT_EQ(log.Take("The picture \"broken\" is damaged"), 1);
    EXPECT_EQ(Texture::DecodedAgainCount(), decoded) << "a first decode is not one again";

    images[1]->SetColor(Color(1, 1, 1, 0.5f));
    EXPECT_THAT(Picture().Pixel(75, 75), IsNear(White, 0));
    EXPECT_EQ(broken->Pixels(), Bitmap(40, 40)) << "transparent";
    EXPECT_EQ(log.Take("broken"), 0) << "said once";
}

// A picture kept for later, as the map of a part that the learner may open next, holds only its file. Expected before
// it is drawn, it is decoded on a thread of its own and the frame that draws it decodes nothing; expected while the
// driver still has a copy, the pixels are not kept beside that copy.
TEST_F(DrawingTest, APictureKeptForLaterHoldsOnlyItsFileAndIsDecodedAwayFromTheFrameThatDrawsIt) {
    const auto texture = Texture::Decode(PictureFiles::EncodePng(Bitmap(3, 2, Red)));
    texture->ReleasePixels();
    EXPECT_FALSE(texture->HoldsPixels());
    const size_t decoded = Texture::DecodedAgainCount();
    texture->Expect();
    EXPECT_TRUE(texture->HoldsPixels());
    const Ref<RawImage> image = Show(R"(<Object><RawImage/></Object>)")->GetComponentInChildren<RawImage>();
    image->SetTexture(texture);
    EXPECT_THAT(Picture().Pixel(50, 50), IsNear(Red, 0));
    EXPECT_EQ(Texture::DecodedAgainCount(), decoded);
    EXPECT_FALSE(texture->HoldsPixels());

    texture->Expect();
    for (int frame = 0; frame < 500 && texture->HoldsPixels(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        image->SetColor(frame % 2 == 0 ? Color(1, 1, 1, 0.99f) : Color(1, 1, 1, 1));
        Picture();
    }
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(Texture::DecodedAgainCount(), decoded);
}

// A picture that keeps its pixels halved draws as the whole would at half its size or less; drawn larger, as a map
// in its transition's zoom, it is drawn from its half and never decoded whole.
TEST_F(DrawingTest, APictureKeptHalvedDrawsAsTheWholeAtHalfItsSizeAndFromItsHalfWhenLarger) {
    Bitmap fine(160, 80, Red);
    for (int x = 0; x < 160; x += 3) fine.Write({x, 0, 1, 80}, Bitmap(1, 80, Blue).Bytes(), 4);
    for (int y = 0; y < 80; y += 5) fine.Write({0, y, 160, 1}, Bitmap(160, 1, Color32(0, 200, 0)).Bytes(), 640);
    const std::string file = PictureFiles::EncodePng(fine);
    const auto halved = Texture::DecodeHalved(file, 1);
    EXPECT_EQ(halved->Size(), Vector2(160, 80));
    EXPECT_EQ(halved->Halvings(), 1);
    EXPECT_EQ(halved->Pixels().Width(), 80);
    const Ref<RawImage> image =
        Show(R"(<Object rect="top-left 80 40"><RawImage/></Object>)")->GetComponentInChildren<RawImage>();
    for (const Vector2& size : {Vector2(80, 40), Vector2(40, 20)}) {
        image->GetRectTransform().SetSizeDelta(size);
        image->SetTexture(Texture::Decode(file));
        const Bitmap whole = Picture();
        image->SetTexture(halved);
        EXPECT_EQ(Picture(), whole) << size.x;
    }

    image->GetRectTransform().SetSizeDelta({104, 52});
    const size_t decoded = Texture::DecodedAgainCount();
    const Bitmap fromHalf = Picture();
    EXPECT_EQ(Texture::DecodedAgainCount(), decoded) << "drawn from the driver's copy of its half";
    EXPECT_FALSE(halved->HoldsPixels());
    image->SetTexture(Texture::Decode(file));
    EXPECT_NE(Picture(), fromHalf) << "the whole is sharper";
}

// A card's picture, kept at an eighth of its size, pops a little larger and is drawn with the copy kept until the
// larger one is ready, decoded away from the frame; drawn far larger, it is decoded again at once, never stretched.
TEST_F(DrawingTest, APictureDrawnALittleLargerIsDecodedAgainAwayFromTheFrame) {
    Bitmap stripes(160, 80, Red);
    for (int x = 0; x < 160; x += 8) stripes.Write({x, 0, 4, 80}, Bitmap(4, 80, Blue).Bytes(), 16);
    const auto texture = Texture::Decode(PictureFiles::EncodePng(stripes));
    const Ref<RawImage> image =
        Show(R"(<Object rect="top-left 20 10"><RawImage/></Object>)")->GetComponentInChildren<RawImage>();
    image->SetTexture(texture);
    Picture();

    const Vector2 popped(21, 10.5f), opened(80, 40);
    image->GetRectTransform().SetSizeDelta(popped);
    const size_t decoded = Texture::DecodedAgainCount();
    Picture();
    EXPECT_EQ(Texture::DecodedAgainCount(), decoded);
    // Frames that show nothing new ask for the picture to be drawn again once its larger copy is ready.
    for (int frame = 0; frame < 500 && !CanvasSystem::Current().NeedsDrawing(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
        renderer->Prepare(Renderer::Kinds::Batches);
    }
    const Bitmap larger = Picture();
    EXPECT_EQ(Texture::DecodedAgainCount(), decoded);

    image->GetRectTransform().SetSizeDelta(opened);
    const Bitmap large = Picture();
    EXPECT_EQ(Texture::DecodedAgainCount(), decoded + 1);

    // As drawn by a renderer that uploads the picture at once at each size. Another renderer leaves the context in a
    // state that the first one does not expect, so these come last.
    for (const auto& [size, expected] : {std::pair(popped, &larger), std::pair(opened, &large)}) {
        image->GetRectTransform().SetSizeDelta(size);
        Step();
        const std::unique_ptr<Renderer> fresh = Renderer::CreateForOpenGl();
        CanvasSystem::Current().Draw(*fresh);
        EXPECT_EQ(fresh->ReadPixels(), *expected) << size.x;
    }
}

}  // namespace
}  // namespace Praxim
