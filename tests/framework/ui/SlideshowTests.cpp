/*
 * Steps a slideshow of three pictures through its timing, with and without zoom. Make builds a
 * stopped show in fixed order, so the tests decide when and where it begins. The show swaps its
 * image objects among the children, the last child being the newest picture on top and child 0 the
 * one beneath. Pictures are compared by pointer, which works because SetUp creates a separate
 * sprite for each.
 */
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/styling/graphics/BackgroundImage.h"
#include "framework/ui/components/Slideshow.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class SlideshowTest : public FrameworkTest {
protected:
    void SetUp() override {
        Boot();
        for (int i = 0; i < 3; ++i)
            pictures.push_back(std::make_shared<Sprite>(std::make_shared<Texture>(Bitmap(2, 2))));
    }

    // Automatic start and random order are turned off so that indices and times are predictable.
    // The pictures are set before the step, and the show waits for StartSlideshow.
    Ref<Slideshow> Make(std::string_view options) {
        const Ref<SceneObject> canvas = Markup::Create(
            fmt::format(R"(<Object><Canvas/><Object name="Show"><Slideshow screenSize="100 200" autoStart="false"
                           randomizeOrder="false" {}/></Object></Object>)",
                        options));
        const Ref<Slideshow> show = canvas->Find("Show")->GetComponent<Slideshow>();
        show->SetImages(pictures);
        Step();
        return show;
    }

    /// The image that shows the newest picture, and its size.
    std::pair<std::shared_ptr<Sprite>, Vector2> Newest(const Slideshow& show) const {
        const SceneObject& top = show.Object().Child(show.Object().ChildCount() - 1);
        return {top.GetComponent<BackgroundImage>()->OverrideSprite(), top.GetRectTransform().SizeDelta()};
    }

    std::vector<std::shared_ptr<Sprite>> pictures;
};

TEST_F(SlideshowTest, AZoomedPictureShrinksIntoANewCornerEachTime) {
    const Ref<Slideshow> show = Make("");
    // A start index below the range becomes 0. The picture opens a tenth larger than the 100 by
    // 200 screen, at 110 by 220.
    show->StartSlideshow(-3);
    EXPECT_EQ(Newest(*show).first, pictures[0]);
    EXPECT_EQ(Newest(*show).second, Vector2(110, 220));
    Slideshow::Corner corner = show->CurrentCorner();
    StepSeconds(4.5);
    EXPECT_EQ(Newest(*show).first, pictures[1]);
    EXPECT_NE(show->CurrentCorner(), corner);
    const SceneObject& under = show->Object().Child(0);
    // The width goes from 110 to 100 in five seconds. At 4.5 a tenth of the extra 10 is left,
    // which gives 101.
    EXPECT_NEAR(under.GetRectTransform().SizeDelta().x, 101, 0.2f);
    StepSeconds(0.5);
    EXPECT_NEAR(under.GetRectTransform().SizeDelta().x, 100, 0.01f);
    // One change of corner could be luck, so six more must each differ from the one before.
    for (int slide = 0; slide < 6; ++slide) {
        corner = show->CurrentCorner();
        StepSeconds(4.5);
        EXPECT_NE(show->CurrentCorner(), corner);
    }
    show->StopSlideshow(true);
    EXPECT_FALSE(show->Object().Child(0).ActiveSelf());
    EXPECT_THROW(Slideshow::GetCornerPivot(static_cast<Slideshow::Corner>(4)), ArgumentOutOfRangeException);
}

TEST_F(SlideshowTest, TheNextPictureAndImageComeRoundAgainAndNegativeTimesBecomeNone) {
    const Ref<Slideshow> show = Make("");
    EXPECT_EQ(show->GetNextImageComponentIndex(), 0);
    std::vector<int> next;
    show->StartSlideshow(1);
    for (int slide = 0; slide < 3; ++slide) {
        next.push_back(show->GetNextImageIndex());
        StepSeconds(4.5);
    }
    // The order wraps after the last picture: begun at 1, the show already names 0 as next, then 1
    // and 2.
    EXPECT_EQ(next, (std::vector{0, 1, 2}));

    BackgroundImage& image = *show->Object().Child(0).GetComponent<BackgroundImage>();
    Slideshow::InitZoomRectTransform(image, Slideshow::Corner::TopRight, {30, 40});
    EXPECT_EQ(image.GetRectTransform().Pivot(), Vector2(1, 1));
    EXPECT_EQ(image.GetRectTransform().SizeDelta(), Vector2(30, 40));
    Slideshow::InitRectTransform(image, {10, 20});
    EXPECT_EQ(image.GetRectTransform().Pivot(), Vector2(0.5f, 0.5f));
    // The image was child 0 when it was fetched. Setting it up also moved it above the other one.
    EXPECT_EQ(&show->Object().Child(1), &image.Object());

    show->SetSlideDuration(-1);
    show->SetTransitionDuration(-1);
    show->SetZoomPercentage(-1);
    // A single sum covers all three: one -1 left standing among zeros would make it negative.
    EXPECT_EQ(show->SlideDuration() + show->TransitionDuration() + show->ZoomPercentage(), 0);
}

TEST_F(SlideshowTest, APlainShowOpensOnTheLastPictureAndFadesInTheFirst) {
    const Ref<Slideshow> show = Make(R"(zoom="false")");
    show->StartSlideshow(9);
    // A start index past the end becomes the last one, here 2.
    EXPECT_EQ(Newest(*show).first, pictures[2]);
    show->StartSlideshow(0);
    const BackgroundImage& under = *show->Object().Child(0).GetComponent<BackgroundImage>();
    // Starting at 0 puts the picture before it underneath, and before the first comes the last.
    EXPECT_EQ(under.OverrideSprite(), pictures[2]);
    StepSeconds(4.4);
    EXPECT_EQ(Newest(*show).first, pictures[0]);
    // After 4.4 seconds the first picture is on top but still fully transparent. By 5.1 its fade
    // is over.
    EXPECT_EQ(show->Object().Child(1).GetComponent<BackgroundImage>()->GetColor().a, 0);
    // Once it is in, the next one waits above it.
    StepSeconds(0.7);
    // The two images have changed places by now, so child 0 has to be fetched again: `under` still
    // refers to the image that was there before.
    const BackgroundImage& shown = *show->Object().Child(0).GetComponent<BackgroundImage>();
    EXPECT_EQ(shown.OverrideSprite(), pictures[0]);
    EXPECT_EQ(shown.GetColor().a, 1);
    EXPECT_EQ(Newest(*show).first, pictures[1]);
}

}  // namespace
}  // namespace Praxim
