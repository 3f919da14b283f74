/*
 * Shows an image carousel question on a questions page, moves its strip or presses continue, and
 * reads back positions, scores and completions. Show has to come first in a test that uses the
 * strip, because it fills the `carousel` member that the other helpers read. A picture has two
 * numbers: its place in Images(), which changes as the strip wraps, and its Index, which belongs
 * to its answer. Selections and verdicts are therefore checked by Index and resource id, and the
 * layout by place.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/questions/QuestionsPage.h"
#include "app/questions/carousel/ImageCarousel.h"
#include "app/questions/carousel/ImageCarouselMinigameElementControl.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Icon.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

class CarouselTest : public QuestionTest {
protected:
    // Puts a questions page in the scene, without which Page() would have nothing to dereference.
    std::string_view SceneObjects() const override { return R"(<Object template="pages/QuestionsPage"/>)"; }

    // Builds one right answer, `ladder`, and the wrong answers `wrong1` to `wrongN`, so the
    // default of 2 gives three pictures.
    Ref<ImageCarouselMinigameElementControl> Show(int wrong = 2) {
        std::string answers =
            "<MultipleChoiceAnswer><ResourceId>ladder</ResourceId><IsCorrect>true</IsCorrect>"
            "</MultipleChoiceAnswer>";
        for (int i = 1; i <= wrong; ++i) {
            // IsCorrect is left out here, so these answers count as wrong by its default.
            answers += fmt::format("<MultipleChoiceAnswer><ResourceId>wrong{}</ResourceId></MultipleChoiceAnswer>", i);
        }
        const std::string element = fmt::format(
            "<ImageCarouselMinigameElement><ResourceId>reach</ResourceId><Question><Text>{}</Text></Question>"
            "<Answers>{}</Answers></ImageCarouselMinigameElement>",
            Localized("What do you stand on?", "Hva står du på?"), answers);
        const auto panel =
            ShowPanel("questions/ImageCarousel", Read(element).at(0)).As<ImageCarouselMinigameElementControl>();
        // Time passes before the strip is looked up, as the tests measure it at rest straight
        // after this call.
        StepSeconds(0.6);
        carousel = panel->Object().GetComponentInChildren<ImageCarousel>();
        return panel;
    }

    // Compared with Middle(): a picture counts as centred when its anchored x is half the
    // carousel's width.
    float X(const Ref<CarouselImage>& image) const { return image->GetRectTransform().AnchoredPosition().x; }
    float Middle() const { return carousel->GetRectTransform().Size().x / 2; }
    QuestionsPage& Page() { return *Scenes::FindComponent<QuestionsPage>(); }
    // Finds the answer's place in the panel's list, which is the number that a picture's Index and
    // SelectedIndex() hold. An id that no answer has gives -1.
    int IndexOf(const ImageCarouselMinigameElementControl& panel, std::string_view id) const {
        for (size_t i = 0; i < panel.Answers().size(); ++i) {
            if (panel.Answers()[i].AnswerResourceId == id) return static_cast<int>(i);
        }
        return -1;
    }
    /// Brings the picture of that answer into the middle, as a tap on it does.
    void Select(const ImageCarouselMinigameElementControl& panel, std::string_view id) {
        for (const auto& image : carousel->Images()) {
            if (image->Index == IndexOf(panel, id)) carousel->MoveTo(image, 0.1f);
        }
        // The move has to be over before the caller reads SelectedImage().
        StepSeconds(0.3);
    }

    // Null until Show has run. Middle() and Select() dereference it without a check.
    Ref<ImageCarousel> carousel;
};

TEST_F(CarouselTest, ThePicturesStandInARowAboutTheMiddleWhichIsSelected) {
    Show();
    const auto& images = carousel->Images();
    ASSERT_EQ(images.size(), 3u);
    const float width = images[0]->GetRectTransform().Size().x;
    // Of three pictures the one at place 1 is in the middle. Its neighbours stand one width and a
    // gap of 36 away on either side.
    EXPECT_NEAR(X(images[1]), Middle(), 0.01);
    EXPECT_NEAR(X(images[2]) - X(images[1]), width + 36, 0.01);
    EXPECT_NEAR(X(images[1]) - X(images[0]), width + 36, 0.01);
    EXPECT_EQ(carousel->SelectedImage(), images[1]);
    EXPECT_EQ(continueUpdates.back().Text, "Answer");
    EXPECT_TRUE(continueUpdates.back().IsEnabled);
}

TEST_F(CarouselTest, MovingLeftWrapsTheFirstPictureBehindTheLast) {
    Show();
    // The handle is copied because Move reorders the list, after which its front is another
    // picture.
    const Ref<CarouselImage> first = carousel->Images().front();
    const float width = first->GetRectTransform().Size().x;
    // Exactly one place to the left, so the order a, b, c becomes b, c, a. No frame is stepped, so
    // the wrap has to happen within Move itself.
    carousel->Move(-(width + 36));
    EXPECT_EQ(carousel->Images().back(), first);
    for (size_t i = 1; i < carousel->Images().size(); ++i) {
        EXPECT_LT(X(carousel->Images()[i - 1]), X(carousel->Images()[i]));
    }
}

TEST_F(CarouselTest, APictureIsTintedThroughItsFirstImage) {
    Show();
    const Ref<CarouselImage> picture = carousel->Images().front();
    picture->SetColor(Color(1, 0, 0));
    // Images on switched-off objects are included, so that this is the first one in the hierarchy
    // and not the first one in view.
    const Ref<Image> first = picture->GetComponentInChildren<Image>(Inactive::Include);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetColor(), Color(1, 0, 0));
}

TEST_F(CarouselTest, AFlingGlidesAndSettlesOnAPicture) {
    Show();
    user.Drag(carousel->Object(), Target::Pixel(40, 480));
    StepSeconds(2);
    EXPECT_FALSE(carousel->IsGliding());
    // A glide may end up to half a unit off the middle, so this allows more than the 0.01 used for
    // a strip that has not moved.
    EXPECT_NEAR(X(carousel->SelectedImage()), Middle(), 0.5);
}

// The pictures never cover each other, frame by frame, as they glide after a fling or an arrow and settle again.
TEST_F(CarouselTest, GlidingPicturesNeverCoverEachOther) {
    Show(4);
    // Names the first two pictures that overlap, or gives an empty string, so that a failing frame
    // reports which pair it was and by how much.
    const auto covered = [&] {
        const auto& images = carousel->Images();
        for (size_t i = 0; i < images.size(); ++i) {
            for (size_t j = i + 1; j < images.size(); ++j) {
                const Rect a = images[i]->GetRectTransform().WorldRect(), b = images[j]->GetRectTransform().WorldRect();
                // The shared width is the smaller right edge less the greater left edge. Spans of
                // 0 to 100 and 90 to 190 give 100 - 90 = 10, and a gap gives a negative number.
                // Only x matters, as the pictures stand in one row.
                const float overlap = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
                if (overlap > 0.5f) return fmt::format("{} and {} by {}", images[i]->Index, images[j]->Index, overlap);
            }
        }
        // Spelled out as a string because the lambda's return type is deduced, and both returns
        // have to agree.
        return std::string();
    };
    const std::vector<std::pair<std::string, std::function<void()>>> glides = {
        {"fling", [&] { user.Drag(carousel->Object(), Target::Pixel(40, 480)); }},
        {"left arrow", [&] { carousel->GoLeft(); }},
        {"right arrow", [&] { carousel->GoRight(); }},
        {"two arrows", [&] { carousel->GoRight(), carousel->GoRight(); }}};
    // The glides share one carousel, so each starts from where the one before it left the strip
    // after 150 frames.
    for (const auto& [name, glide] : glides) {
        SCOPED_TRACE(name);
        glide();
        for (int frame = 0; frame < 150; ++frame) {
            Step();
            ASSERT_EQ(covered(), "") << "frame " << frame;
        }
    }
}

TEST_F(CarouselTest, AWrongPictureIsMarkedAndTheRightOneGlidesIntoTheMiddle) {
    const auto panel = Show();
    Select(*panel, "wrong1");
    // Kept now, because SelectedImage() names the right picture once the strip has glided.
    const Ref<CarouselImage> chosen = carousel->SelectedImage();
    EXPECT_TRUE(panel->Continue(Page()));
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_EQ(scores[0]->Score(), -10);
    EXPECT_THAT(*scores[0]->Answers, testing::ElementsAre("wrong1"));
    // The question is complete at the click, before the right picture has moved into the middle.
    EXPECT_EQ(completions, 1);

    StepSeconds(1.2);
    EXPECT_EQ(carousel->SelectedIndex(), IndexOf(*panel, "ladder"));
    EXPECT_NEAR(X(carousel->SelectedImage()), Middle(), 0.5);
    EXPECT_THAT(chosen->GetComponent<QuorbleElement>()->Class(), testing::ElementsAre("negative-score"));
    EXPECT_THAT(carousel->SelectedImage()->GetComponent<QuorbleElement>()->Class(),
                testing::ElementsAre("positive-score"));
    // Told apart by an icon as well as by colour.
    EXPECT_TRUE(chosen->IsMarkedWrong());
    EXPECT_FALSE(chosen->IsMarkedRight());
    EXPECT_TRUE(carousel->SelectedImage()->IsMarkedRight());
    // An answered question no longer takes the click, which lets the page move on, and it is not
    // scored twice.
    EXPECT_FALSE(panel->Continue(Page()));
    EXPECT_EQ(scores.size(), 1u);
}

// A wrong picture that ends beside the right one, at the screen's edge, keeps its cross in view, so that the verdict is
// not told by colour alone.
TEST_F(CarouselTest, TheCrossOfAWrongPictureAtTheEdgeStaysInView) {
    const auto panel = Show();
    Select(*panel, "wrong2");
    const Ref<CarouselImage> chosen = carousel->SelectedImage();
    ASSERT_TRUE(panel->Continue(Page()));
    StepSeconds(1.2);
    ASSERT_EQ(carousel->SelectedIndex(), IndexOf(*panel, "ladder"));
    // The canvas and the cross are both measured in world space, so their edges can be compared
    // directly.
    const Rect screen = carousel->GetComponentInParent<Canvas>()->GetRectTransform().WorldRect();
    Ref<SceneObject> cross;
    for (const Ref<Icon>& icon : chosen->Object().GetComponentsInChildren<Icon>()) {
        if (icon->Object().ActiveInHierarchy() && icon->Name().ToString() == "cancel") {
            cross = Ref<SceneObject>(&icon->Object());
        }
    }
    ASSERT_TRUE(cross);
    const Rect shown = cross->GetRectTransform().WorldRect();
    EXPECT_GE(shown.x, screen.x);
    EXPECT_LE(shown.x + shown.width, screen.x + screen.width);
}

TEST_F(CarouselTest, AClickWhileNoPictureIsChosenNeitherAnswersNorPassesTheQuestionBy) {
    const auto panel = Show();
    // The chosen picture gone, as while the strip is made again, the carousel has answers but no choice.
    carousel->SelectedImage()->Object().Destroy();
    StepSeconds(0.1);
    // Required and not just expected: with a picture selected, Continue returns true as well, and
    // the check below would prove nothing.
    ASSERT_LT(carousel->SelectedIndex(), 0);
    EXPECT_TRUE(panel->Continue(Page())) << "the click is taken, so the page does not move on";
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(completions, 0);
}

TEST_F(CarouselTest, WithoutPicturesTheContinueMovesOn) {
    log.Allow("ImageCarouselMinigameElementControl created without the correct data");
    log.Allow("An image carousel without pictures is passed over");
    // The panel is made without Show, so `carousel` stays null here. A true/false element gives it
    // no pictures to offer.
    const auto panel =
        ShowPanel("questions/ImageCarousel",
                  Read("<TrueFalseMinigameElement><ResourceId>t</ResourceId></TrueFalseMinigameElement>").at(0))
            .As<ImageCarouselMinigameElementControl>();
    EXPECT_FALSE(panel->Continue(Page()));
    EXPECT_TRUE(scores.empty());
}

}  // namespace
}  // namespace Praxim
