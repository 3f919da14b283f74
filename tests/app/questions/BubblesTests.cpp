/*
 * Plays text bubbles questions on a page with simulated touches and checks their drift, popping,
 * verdicts, text layout, reveal and teardown. Questions are written as XML, either from counts of
 * right and wrong answers or from given texts, then parsed and played. Show steps on until the
 * panel is revealed, so tests that look at the time before that start the question themselves.
 * Bubbles are found by their answer's resource id, so the tests depend on the ids the question
 * builders give. Outcomes are read from the collected scores and completions, which tests that
 * play several rounds clear between them.
 */
#include <fmt/format.h>

#include "app/questions/QuestionsPage.h"
#include "app/questions/blanks/DynamicText.h"
#include "app/questions/bubbles/BubbleAnswerButtons.h"
#include "app/questions/bubbles/BubblesDynamicTextController.h"
#include "app/questions/bubbles/BubblesSolutionMarkers.h"
#include "app/questions/bubbles/BubblesTextMinigameElementControl.h"
#include "engine/physics2d/Colliders2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "tests/app/questions/QuestionTest.h"
#include "tools/drive/Sight.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

/// A text bubbles question with answers named "right 1", "wrong 1" and so on.
std::string Question(int right, int wrong, int required) {
    // With required at 0 and one right answer, a single pick ends the question, as the tests below
    // rely on.
    return fmt::format(
        "<BubblesMinigameElement><ResourceId>q</ResourceId><Question><Text>{}</Text></Question>"
        "<NumCorrect>{}</NumCorrect><IsImageAnswers>false</IsImageAnswers>"
        "<NumCorrectRequired>{}</NumCorrectRequired><Answers>{}</Answers></BubblesMinigameElement>",
        Localized("Pop what must never be blocked"), right, required, ChoiceAnswers(right, wrong));
}

/// A text bubbles question whose one right answer is the first text, and the others wrong, named "text 1" and so on.
std::string QuestionOf(const std::vector<std::string>& texts) {
    std::string answers;
    for (size_t i = 0; i < texts.size(); ++i) {
        // fmt prints a bool as "true" or "false", so "text 1" gets true in IsCorrect and the
        // others false.
        answers += fmt::format(
            "<MultipleChoiceAnswer><ResourceId>text {}</ResourceId><Alternative><Text>{}</Text></Alternative>"
            "<IsCorrect>{}</IsCorrect></MultipleChoiceAnswer>",
            i + 1, Localized(texts[i]), i == 0);
    }
    return fmt::format(
        "<BubblesMinigameElement><ResourceId>q</ResourceId><Question><Text>{}</Text></Question>"
        "<NumCorrect>1</NumCorrect><IsImageAnswers>false</IsImageAnswers><Answers>{}</Answers>"
        "</BubblesMinigameElement>",
        Localized("Pop the right one"), answers);
}

// Screen coordinates let objects under different parents, or in a scaled world, be compared
// directly.
Rect ScreenRect(const SceneObject& object) {
    return RectTransformExtensions::GetScreenRect(object.GetRectTransform());
}

// Keeps the panel of the latest question. The Ref turns false once its object is destroyed, which
// the tests use to check that a panel or bubble is gone.
class BubblesTest : public PageQuestionTest {
protected:
    /// Once the bubbles are uncovered.
    Ref<BubblesTextMinigameElementControl> Show(int right, int wrong, int required = 0) {
        return Show(Question(right, wrong, required));
    }
    Ref<BubblesTextMinigameElementControl> Show(const std::string& question) {
        panel = Play(Read(question).at(0)).As<BubblesTextMinigameElementControl>();
        // The limit of 600 frames turns a question that is never revealed into a failure instead
        // of an endless loop. The check is an EXPECT because gtest's fatal ASSERT cannot be used
        // in a function that returns a value.
        for (int frame = 0; frame < 600 && panel && !panel->IsRevealed(); ++frame) Step();
        EXPECT_TRUE(panel && panel->IsRevealed());
        return panel;
    }

    // Needs a bubble that is still there, since the result of the lookup is used directly.
    void Tap(std::string_view answer) { user.Tap(Bubble(answer)->Object()); }

    // A pop destroys its bubble, so each entry is tested before its answer is read. Gives null
    // when no bubble has that id.
    Ref<QuizBubblesButton> Bubble(std::string_view answer) const {
        for (const Ref<QuizButton>& button : panel->Buttons()) {
            if (button && button->Answer().AnswerResourceId == answer) return button.As<QuizBubblesButton>();
        }
        return nullptr;
    }

    /// The markers' verdicts, in order: "+", "-", or "?" for one still open.
    std::string Markers() const {
        // Searches the whole scene, so markers of an earlier panel would be counted too. Whether a
        // marker is resolved is asked first, because only then does its "right" child tell a
        // verdict.
        std::string shown;
        for (const auto& marker : Scenes::FindComponents<BubblesTextSolutionMarker>()) {
            shown += !marker->IsResolved() ? "?" : marker->Object().Find("right")->ActiveSelf() ? "+" : "-";
        }
        return shown;
    }

    /// The words of each line, each line's after a bar.
    static std::string LinesOf(const BubblesDynamicTextController& text) {
        // Each word comes with a space before it, so "Wear", an empty word and "gloves" on three
        // lines give " Wear |  | gloves".
        std::string shown;
        for (const Ref<DynamicTextLine>& line : text.Lines()) {
            if (!shown.empty()) shown += " |";
            shown += line->ToString();
        }
        return shown;
    }

    Ref<BubblesTextMinigameElementControl> panel;
};

TEST_F(BubblesTest, BubblesDriftOnThePhysicsAndAPressHoldsOne) {
    Show(1, 3);
    ASSERT_EQ(panel->Buttons().size(), 4u);
    const Ref<QuizBubblesButton> bubble = Bubble("wrong 1");
    EXPECT_GT(glm::length(bubble->RigidBody()->Velocity), 0);
    EXPECT_EQ(bubble->RigidBody()->BodyType, BodyType2D::Dynamic);

    const Vector2 at = Sight::Look(bubble->Object()).Position;
    user.Down(at);
    // Holding does not pick: the bubble becomes kinematic, so that forces no longer move it, and
    // it shrinks below 0.9 of its size.
    StepSeconds(0.5);
    EXPECT_EQ(panel->ActiveBobble(), bubble);
    EXPECT_EQ(bubble->Mode(), QuizBubblesButton::Modes::Follow);
    EXPECT_EQ(bubble->RigidBody()->BodyType, BodyType2D::Kinematic);
    EXPECT_LT(bubble->GetTransform().LocalScale().x, 0.9f);
    // The release makes the pick. The bubble is selected and let go within 0.1 s, but its object
    // lives on until the pop has ended.
    user.Up(at);
    StepSeconds(0.1);
    EXPECT_TRUE(bubble->IsSelected());
    EXPECT_FALSE(panel->ActiveBobble());
    StepSeconds(1);
    EXPECT_FALSE(bubble) << "the pop's end destroys it";
}

// Where the bubbles drift follows the question and the seed alone, not where the heap put their objects: two boots with
// the heap laid out otherwise in between put every bubble at the same place, so that two builds give the same pictures.
TEST_F(BubblesTest, TheBubblesDriftTheSameWhereverTheHeapPutsThem) {
    // Names are kept with the positions, so a changed order of the buttons fails the comparison as
    // well.
    const auto play = [&] {
        Show(2, 4, 2);
        StepSeconds(4);
        std::vector<std::pair<std::string, Vector3>> places;
        for (const Ref<QuizButton>& button : panel->Buttons()) {
            places.emplace_back(button->Answer().AnswerResourceId, button->GetTransform().LocalPosition());
        }
        return places;
    };
    const auto first = play();
    // gtest has already called SetUp and will call TearDown after the body, so the pair called
    // here by hand stays balanced.
    TearDown();
    std::vector<std::unique_ptr<char[]>> clutter;
    // Sizes grow by about half each time: 1, 2, 4, 7, 11, 17 and so on. Freeing every second block
    // leaves holes of many sizes between blocks that stay held until the test ends, which disturbs
    // where the second boot's objects are put.
    for (size_t size = 1; size < 100'000; size = size * 3 / 2 + 1) clutter.push_back(std::make_unique<char[]>(size));
    for (size_t i = 0; i < clutter.size(); i += 2) clutter[i].reset();
    SetUp();
    // Compared exactly, without a tolerance: the simulation has to repeat itself to the last bit.
    EXPECT_EQ(play(), first);
}

TEST_F(BubblesTest, OneRequiredPickEndsTheQuestionAndTheOthersShowTheirVerdict) {
    Show(1, 2);
    EXPECT_EQ(Markers(), "?");
    Tap("wrong 2");
    StepSeconds(0.1);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_TRUE(scores[0]->CountsTowardsPercentage);
    EXPECT_THAT(*scores[0]->Answers, ElementsAre("wrong 2"));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Markers(), "-");
    for (const std::string name : {"right 1", "wrong 1"}) {
        const Ref<QuizBubblesButton> bubble = Bubble(name);
        EXPECT_TRUE(bubble->IsDisabled());
        EXPECT_EQ(bubble->Object().Find("right")->ActiveSelf(), name == "right 1") << name;
        EXPECT_EQ(bubble->Object().Find("wrong")->ActiveSelf(), name == "wrong 1") << name;
    }
}

TEST_F(BubblesTest, SeveralPicksCountAsRightOnlyWhenAllAre) {
    struct Case {
        std::vector<std::string> picks;
        bool isCorrect;
        std::string sound;
        // One sign for each pick, judged alone, while isCorrect covers them together: "wrong 1"
        // then "right 2" shows "-+" and is wrong as a whole.
        std::string markers;
    };
    for (const Case& c :
         {Case{{"right 1", "right 3"}, true, "CorrectDouble", "++"}, Case{{"wrong 1", "right 2"}, false, "", "-+"},
          Case{{"right 2", "wrong 2"}, false, "", "+-"}}) {
        scores.clear();
        completions = 0;
        Show(3, 2, 2);
        EXPECT_EQ(Markers(), "??");
        Tap(c.picks[0]);
        StepSeconds(0.1);
        ASSERT_EQ(scores.size(), 1u);
        // The first pick is scored by itself and kept out of the percentage; only the last score,
        // which lists both picks in the order tapped, counts towards it.
        EXPECT_FALSE(scores[0]->CountsTowardsPercentage);
        EXPECT_EQ(scores[0]->IsCorrect, c.picks[0].starts_with("right"));
        EXPECT_EQ(completions, 0);
        Tap(c.picks[1]);
        StepSeconds(0.1);
        ASSERT_EQ(scores.size(), 2u);
        EXPECT_TRUE(scores[1]->CountsTowardsPercentage);
        EXPECT_EQ(scores[1]->IsCorrect, c.isCorrect) << c.picks[0] << ", " << c.picks[1];
        EXPECT_EQ(scores[1]->OverrideSound, c.sound);
        EXPECT_THAT(*scores[1]->Answers, ElementsAre(c.picks[0], c.picks[1]));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Markers(), c.markers);
        panel->Unload();
        // The old panel's markers must be gone before the next round, as Markers would otherwise
        // count them.
        panel->Object().DestroyImmediate();
    }
}

TEST_F(BubblesTest, AWrongTextBurstsIntoItsLettersInAFan) {
    // The sideways part runs from -2 to 2 and starts over at the sixth letter, while the upward
    // part stays 1.
    const std::vector<float> expected{-2, -1, 0, 1, 2, -2};
    for (int i = 0; i < std::ssize(expected); ++i) {
        EXPECT_EQ(BubbleTextAnswerButton::LetterDirection(i), Vector2(expected[i], 1)) << i;
    }
    Show(1, 1);
    Tap("wrong 1");
    StepSeconds(0.05);
    int letters = 0;
    for (const auto& body : Scenes::FindComponents<RigidBody2D>()) {
        // The bubbles have rigid bodies too, so the letters are told apart by name.
        if (body->Object().Name() == "Letter") {
            ++letters;
            EXPECT_GT(body->Velocity.y, 0) << "letters fly upwards";
        }
    }
    // Seven is the length of "wrong 1" with its space.
    EXPECT_EQ(letters, 7);
}

}  // namespace
}  // namespace Praxim

namespace Praxim {
namespace {

TEST_F(BubblesTest, TheQuestionCoversTheBubblesUntilTheirTextsAreLaidOutAndItHasBeenRead) {
    // Show would step past the covered phase, so the question is played directly.
    panel = Play(Read(Question(1, 3, 0)).at(0)).As<BubblesTextMinigameElementControl>();
    const Ref<SceneObject> cover = panel->Object().Find("front/header/cover");
    const Ref<SceneObject> play = panel->Object().Find("play");
    // Screen y grows upwards: a cover whose lower edge is at or below that of the play area hides
    // it to the bottom. Once revealed, that edge is at or above the area's top.
    EXPECT_LE(ScreenRect(*cover).Min().y, ScreenRect(*play).Min().y) << "it reaches down over the bubbles";
    EXPECT_EQ(Sight::Look(Bubble("right 1")->Object()).State, Sight::Reach::Covered);
    // The layouts take a few frames; the intro lasts longer.
    StepSeconds(0.5);
    for (const Ref<QuizButton>& button : panel->Buttons()) {
        EXPECT_TRUE(button.As<BubbleTextAnswerButton>()->TextController()->IsComplete());
    }
    // Finished layouts alone do not uncover the bubbles; the intro has to be over as well.
    EXPECT_FALSE(panel->IsRevealed());
    StepSeconds(2);
    EXPECT_TRUE(panel->IsRevealed());
    EXPECT_GE(ScreenRect(*cover).Min().y, ScreenRect(*play).Max().y) << "it is back above the bubbles";
    EXPECT_EQ(Sight::Look(Bubble("right 1")->Object()).State, Sight::Reach::Ready);
}

TEST_F(BubblesTest, EachTextIsLaidOutNearASquareInsideItsBubbleAndItsCollider) {
    struct Case {
        std::string text;
        std::string lines;
    };
    const std::vector<Case> cases{
        {"Helmet", " Helmet"},
        // Two spaces leave an empty word on a line of its own, the narrowest, but one line less would be too wide.
        {"Wear  gloves", " Wear |  | gloves"},
        {"Keep the aisle clear of pallets and loose goods at all times",
         " Keep the aisle | clear of | pallets | and loose | goods | at all times"},
    };
    std::vector<std::string> texts;
    for (const Case& c : cases) texts.push_back(c.text);
    Show(QuestionOf(texts));
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto bubble = Bubble(fmt::format("text {}", i + 1)).As<BubbleTextAnswerButton>();
        const BubblesDynamicTextController& text = *bubble->TextController();
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(text.ContentString(), cases[i].text);
        EXPECT_EQ(LinesOf(text), cases[i].lines) << "words keep their order";

        const Vector2 block = text.LineParent()->Size();
        const float side = RectTransformExtensions::GetWidth(bubble->GetRectTransform());
        EXPECT_EQ(side, RectTransformExtensions::GetHeight(bubble->GetRectTransform()));
        EXPECT_GE(side, std::max(block.x, block.y) + 100);
        // The diagonal can ask for more than the margin of 100: a block of 600 by 600 needs 700 by
        // the margin, but its diagonal is about 849.
        EXPECT_GT(side, glm::length(block)) << "the block's corners stay inside the circle";
        EXPECT_FLOAT_EQ(bubble->GetComponent<CircleCollider2D>()->Radius(), side / 2);
        // It stopped where one more merge would no longer bring it closer to a square.
        if (const auto pair = text.MinUtilityCalculator()) {
            // Merging a pair takes its height off the block. With a block 300 wide and 320 high
            // and a pair height of 60, the difference would go from 20 to 40, so merging stops.
            EXPECT_GE(std::abs(block.x - (block.y - pair->Height())), std::abs(block.x - block.y));
        }
    }
}

TEST_F(BubblesTest, ManyLongAnswersShrinkTheBubblesWorldToFitItsRoom) {
    Show(1, 2);
    EXPECT_EQ(panel->BubblesScale(), 1);
    panel->Unload();
    panel->Object().DestroyImmediate();
    // The eight wordings are identical, so only the resource ids, "text 1" to "text 8", tell the
    // bubbles apart.
    std::vector<std::string> texts(8, "That nobody walks in the aisle and that the floor is free of oil and pallets");
    Show(QuestionOf(texts));
    EXPECT_LT(panel->BubblesScale(), 1);
    const Rect room = ScreenRect(*panel->Object().Find("play"));
    // Gives the bubbles time to drift towards the walls before their places are checked.
    StepSeconds(3);
    for (const Ref<QuizButton>& button : panel->Buttons()) {
        const Rect bubble = ScreenRect(button->Object());
        EXPECT_LE(bubble.width, room.width);
        EXPECT_TRUE(room.Contains(bubble.Center())) << "the walls keep it in its room";
    }
}

TEST_F(BubblesTest, LeavingDuringTheIntroTheRevealAPopOrTheFlyingLettersIsClean) {
    struct Case {
        const char* moment;
        /// Seconds after the panel is shown, or after the pick where there is one. The intro lasts 1.5 s and its reveal
        /// 0.45 s.
        float seconds;
        bool picks;
    };
    // 1.7 s falls inside the reveal, which runs from 1.5 s to 1.95 s.
    for (const Case& c : {Case{"laying out", 0.05f, false}, Case{"revealing", 1.7f, false},
                          Case{"popping", 0.05f, true}, Case{"letters flying", 0.4f, true}}) {
        SCOPED_TRACE(c.moment);
        scores.clear();
        if (c.picks) {
            Show(1, 2);
            Tap("wrong 1");
        } else {
            // Show would wait for the reveal to finish, so the page is told directly and the
            // seconds count from the start.
            page->PlayMinigameElement(
                Read(QuestionOf({"Keep the aisle clear of pallets and loose goods at all times", "No"})).at(0));
            panel = page->CurrentQuestionPanel().As<BubblesTextMinigameElementControl>();
        }
        StepSeconds(c.seconds);
        if (!c.picks) {
            const auto text = Bubble("text 1").As<BubbleTextAnswerButton>()->TextController();
            // Expects an unfinished layout at 0.05 s and a finished one at 1.7 s, which proves
            // that the round really stops in the moment it names.
            EXPECT_EQ(text->IsComplete(), c.seconds > 1) << "the layout takes a few frames";
        }
        EXPECT_FALSE(!c.picks && panel->IsRevealed());
        panel->Unload();
        panel->Object().Destroy();
        // Longer than the whole intro and reveal, so that anything still scheduled comes due after
        // the panel is gone.
        StepSeconds(3);
        EXPECT_FALSE(panel);
        // Leaving neither loses nor repeats the score of a pick, and adds none where nothing was
        // picked.
        EXPECT_EQ(scores.size(), c.picks ? 1u : 0u);
    }
}

}  // namespace
}  // namespace Praxim
