/*
 * Shows picture questions and checks which pictures are drawn, how a tap is judged and how the
 * grid is laid out. `Show` writes the element as XML and puts it on a panel made from one of two
 * templates, the plain one or the drop look, both of which carry the same control. The lookups are
 * static and take the panel as an argument, because some tests show several panels in turn.
 * Verdicts are read from the buttons, and scores and completions from the records of the base
 * fixture.
 */
#include <algorithm>

#include <fmt/format.h>

#include "app/questions/images/MultipleChoiceImageAnswerButton.h"
#include "app/questions/images/MultipleChoiceImagesMinigameElementControl.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/layout/WrappingLayout.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

class PictureChoiceTest : public QuestionTest {
protected:
    /// Answers named by whether they are right: "right1", "wrong1", and so on.
    Ref<MultipleChoiceImagesMinigameElementControl> Show(
        int answerCount, int right, int wrong, std::string_view panelTemplate = "questions/MultipleChoiceImages") {
        std::string answers;
        // One loop writes both kinds, the right answers first, and the wrong ones start again from
        // 1. With `right` 1 and `wrong` 3, `i` = 1 gives "right1", `i` = 2 gives "wrong1" and `i`
        // = 4 gives "wrong3".
        for (int i = 1; i <= right + wrong; ++i) {
            const bool isRight = i <= right;
            answers += fmt::format(
                "<MultipleChoiceAnswer><ResourceId>{}{}</ResourceId><Alternative><Image>pic</Image></Alternative>"
                "<IsCorrect>{}</IsCorrect></MultipleChoiceAnswer>",
                isRight ? "right" : "wrong", isRight ? i : i - right, isRight);
        }
        const std::string element = fmt::format(
            "<MultipleChoiceImagesMinigameElement><ResourceId>pics</ResourceId><Question><Text>{}</Text></Question>"
            "<AnswerCount>{}</AnswerCount><Answers>{}</Answers></MultipleChoiceImagesMinigameElement>",
            Localized("Who is lifting safely?", "Hvem løfter trygt?"), answerCount, answers);
        return ShowPanel(panelTemplate, Read(element).at(0)).As<MultipleChoiceImagesMinigameElementControl>();
    }

    static std::vector<std::string> Shown(const MultipleChoiceImagesMinigameElementControl& panel) {
        std::vector<std::string> ids;
        for (const auto& button : panel.Buttons()) ids.push_back(button->Answer().AnswerResourceId);
        std::ranges::sort(ids);
        return ids;
    }

    // Returns null for a picture that is not shown. The callers dereference the result, so they
    // ask for ids only where the answer count has room for the whole set.
    static Ref<MultipleChoiceImageAnswerButton> Button(const MultipleChoiceImagesMinigameElementControl& panel,
                                                       std::string_view id) {
        for (const auto& button : panel.Buttons()) {
            if (button->Answer().AnswerResourceId == id) return button.As<MultipleChoiceImageAnswerButton>();
        }
        return nullptr;
    }
};

TEST_F(PictureChoiceTest, OneRightPictureAndAsManyWrongOnesAsAskedAreShown) {
    struct Case {
        int answerCount, right, wrong;
        std::vector<std::string> shown;
        int columns;
    };
    // The second case has three right pictures, of which one may be shown, so 4 asked for gives
    // min(4, 1 + 2) = 3 pictures. The third asks for 6 and has 3. Only there is the exact set
    // known; the other two leave `shown` empty because which pictures are drawn is not fixed.
    for (const Case& c :
         {Case{2, 1, 3, {}, 1}, Case{4, 3, 2, {}, 2}, Case{6, 1, 2, {"right1", "wrong1", "wrong2"}, 2}}) {
        const auto panel = Show(c.answerCount, c.right, c.wrong);
        const std::vector<std::string> shown = Shown(*panel);
        const auto rights = std::ranges::count_if(shown, [](const std::string& id) { return id.starts_with("right"); });
        EXPECT_EQ(rights, 1) << c.answerCount;
        EXPECT_EQ(std::ssize(shown), std::min(c.answerCount, 1 + c.wrong)) << c.answerCount;
        if (!c.shown.empty()) EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(panel->Object().GetComponentInChildren<GridLayout>()->Columns(), c.columns) << c.answerCount;
        // The panel is taken down and a frame passes before the next case, so that two panels do
        // not share the screen.
        panel->Unload();
        panel->Object().Destroy();
        Step();
    }
}

TEST_F(PictureChoiceTest, AWrongTapCountsMarksEveryRightPictureAndEndsIt) {
    const auto panel = Show(3, 1, 2);
    EXPECT_EQ(panel->QuestionText(), "Who is lifting safely?");
    EXPECT_EQ(continueUpdates.back().Text, "Select 1 to continue");
    // The first tap decides the question. The second, on another wrong picture, must leave no
    // trace: one message, one completion, and "wrong2" as the sole answer in it.
    user.Tap(Button(*panel, "wrong2")->Object());
    user.Tap(Button(*panel, "wrong1")->Object());

    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_TRUE(scores[0]->CountsTowardsPercentage);
    EXPECT_EQ(scores[0]->Score(), -10);
    EXPECT_THAT(*scores[0]->Answers, testing::ElementsAre("wrong2"));
    EXPECT_EQ(completions, 1);

    // The right picture is marked although it was not tapped, so the learner sees the solution.
    // The wrong picture tapped too late is disabled and not marked as a mistake.
    EXPECT_TRUE(Button(*panel, "wrong2")->IsIncorrect());
    EXPECT_TRUE(Button(*panel, "right1")->IsCorrect());
    EXPECT_TRUE(Button(*panel, "wrong1")->IsDisabled());
}

TEST_F(PictureChoiceTest, TheDropLookIsTheSamePanel) {
    const auto panel = Show(2, 1, 1, "questions/Drop");
    user.Tap(Button(*panel, "right1")->Object());
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0]->IsCorrect);
    EXPECT_EQ(scores[0]->Score(), 20);
}

// The drop look's answers are round on a phone and on a tablet held upright, one to a row or two, and stay in the grid.
TEST_F(PictureChoiceTest, TheDropLooksAnswersStayRoundAtEveryShape) {
    // Two answers and four answers fill the grid differently, and the two sizes differ in shape:
    // 540 by 960 is a width of 0.56 of the height, 768 by 1024 is 0.75.
    for (const int answers : {2, 4}) {
        const auto panel = Show(answers, 1, answers - 1, "questions/Drop");
        for (const Vector2& size : {Vector2(540, 960), Vector2(768, 1024)}) {
            SCOPED_TRACE(fmt::format("{} answers at {}x{}", answers, size.x, size.y));
            CanvasSystem::Current().SetScreenSize(size);
            // The cells are measured after half a second of frames, so that the layout has
            // followed the new screen size.
            StepSeconds(0.5);
            // The buttons' common parent is the grid. Equal width and height make a cell round,
            // and the bounds are compared sideways with one pixel of slack for rounding.
            const Rect grid =
                RectTransformExtensions::GetScreenRect(panel->Buttons().front()->Object().Parent()->GetRectTransform());
            for (const auto& button : panel->Buttons()) {
                const Rect cell = RectTransformExtensions::GetScreenRect(button->GetRectTransform());
                EXPECT_NEAR(cell.width, cell.height, 1);
                EXPECT_GE(cell.Min().x, grid.Min().x - 1);
                EXPECT_LE(cell.Max().x, grid.Max().x + 1);
            }
        }
        // Back to the size the fixture starts with, since the next round builds its panel before
        // it sets a size, and `ShowPanel` gives the panel a height of 960.
        CanvasSystem::Current().SetScreenSize({540, 960});
        panel->Object().Destroy();
        Step();
    }
}

TEST_F(PictureChoiceTest, AnElementThatNoPanelAcceptsLetsTheLearnerGoOn) {
    log.Allow("MultipleChoiceImagesMinigameElementControl created without the correct data");
    ShowPanel("questions/Drop", Read("<DropMinigameElement><ResourceId>d</ResourceId></DropMinigameElement>").at(0));
    // `ShowPanel` starts counting completions after the element is set, so this one is raised when
    // the panel is shown. Without it the learner would stay on a question that has nothing to tap.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(scores.empty());
}

}  // namespace
}  // namespace Praxim
