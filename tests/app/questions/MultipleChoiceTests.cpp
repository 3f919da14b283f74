/*
 * Builds multiple choice questions as container XML, shows them on the real text panel and taps
 * answers the way a learner would. The helpers read the fixture's `panel`, so a test assigns the
 * result of `Show` before it calls `ShownAnswers`, `Button` or `Pick`. What a tap leads to is read
 * from the base fixture's records: `scores` for published score messages, `completions` for the
 * panel's end, and `continueUpdates` for the text and state of the continue button. Answers are
 * found by resource id, so no test depends on where an answer stands on screen.
 */
#include <fmt/format.h>

#include "app/questions/choice/MultipleChoiceTextAnswerButton.h"
#include "app/questions/choice/MultipleChoiceTextMinigameElementControl.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

/// A question with so many right and wrong answers, named "right 1", "wrong 1" and so on.
std::string Question(int right, int wrong) {
    return fmt::format(
        "<MultipleChoiceTextMinigameElement><ResourceId>q</ResourceId><Question><Text>{}</Text>"
        "</Question><Answers>{}</Answers></MultipleChoiceTextMinigameElement>",
        Localized("Boxes block the fire exit. What do you do first?"), ChoiceAnswers(right, wrong));
}

class MultipleChoiceTest : public QuestionTest {
protected:
    Ref<MultipleChoiceTextMinigameElementControl> Show(int right, int wrong) {
        return ShowPanel("questions/MultipleChoiceText", Read(Question(right, wrong)).at(0))
            .As<MultipleChoiceTextMinigameElementControl>();
    }

    // Sorting makes the result independent of the order on screen, and it puts "right" ids before
    // "wrong" ones. The tests lean on this: `front()` is a right answer whenever one is shown, and
    // `back()` a wrong one whenever one is shown.
    std::vector<std::string> ShownAnswers() const {
        std::vector<std::string> shown;
        for (const Ref<QuizButton>& button : panel->Buttons()) shown.push_back(button->Answer().AnswerResourceId);
        std::ranges::sort(shown);
        return shown;
    }

    // Throws instead of returning null, so asking for an answer that was not drawn ends the test
    // with its id in the message.
    Ref<QuizButton> Button(std::string_view id) const {
        for (const Ref<QuizButton>& button : panel->Buttons()) {
            if (button->Answer().AnswerResourceId == id) return button;
        }
        throw std::runtime_error("no answer " + std::string(id));
    }

    void Pick(std::string_view id) {
        user.Tap(Button(id)->Object());
        Step();
    }

    Ref<MultipleChoiceTextMinigameElementControl> panel;
};

// The lengths sit on both sides of each step: 68 characters still get size 45 and 69 drop to 40,
// 130 still get 40 and 131 drop to 36.
TEST_F(MultipleChoiceTest, TheLongestAnswerSetsTheTextSize) {
    for (const auto& [length, size] : {std::pair{0, 45}, {68, 45}, {69, 40}, {130, 40}, {131, 36}}) {
        EXPECT_EQ(MultipleChoiceTextMinigameElementControl::GetFontSize(length), size) << length;
    }
}

TEST_F(MultipleChoiceTest, OneRightAnswerIsDecidedByTheFirstTap) {
    panel = Show(1, 5);
    // Six answers are given and four shown, so which wrong ones appear is not known beforehand.
    // The sorted list settles it: "right 1" comes first, and index 1 is some wrong answer that is
    // certain to be on screen.
    EXPECT_EQ(ShownAnswers().size(), 4u);
    EXPECT_EQ(ShownAnswers().front(), "right 1");
    EXPECT_EQ(std::ranges::count_if(panel->Buttons(), &QuizButton::IsAnswerCorrect), 1);
    ASSERT_FALSE(continueUpdates.empty());
    EXPECT_FALSE(continueUpdates.back().IsEnabled);

    const std::string wrong = ShownAnswers().at(1);
    Pick(wrong);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_TRUE(scores[0]->CountsTowardsPercentage);
    EXPECT_THAT(*scores[0]->Answers, ElementsAre(wrong));
    EXPECT_EQ(completions, 1);
    // The tapped button alone stays enabled. The right answer is disabled and dimmed like the
    // other unpicked ones.
    for (const Ref<QuizButton>& button : panel->Buttons()) {
        EXPECT_EQ(button->IsDisabled(), button->Answer().AnswerResourceId != wrong);
    }
    EXPECT_FLOAT_EQ(Button("right 1")->GetComponent<CanvasGroup>()->Alpha(),
                    MultipleChoiceTextAnswerButton::AlphaOnUnselected);

    // Once the question is decided, neither a repeat of the same tap nor a late tap on the right
    // answer may add a score message or a second completion.
    Pick(wrong);
    Pick("right 1");
    EXPECT_EQ(scores.size(), 1u);
    EXPECT_EQ(completions, 1);
}

TEST_F(MultipleChoiceTest, TwoOfThreeRightAnswersMustBothBePicked) {
    panel = Show(3, 5);
    // Three right answers are given, but the panel asks for two and shows two right beside two
    // wrong. In the sorted list the right ones hold places 0 and 1, the wrong ones places 2 and 3.
    EXPECT_EQ(panel->NumCorrect(), 2);
    EXPECT_EQ(panel->Buttons().size(), 4u);
    EXPECT_EQ(std::ranges::count_if(panel->Buttons(), &QuizButton::IsAnswerCorrect), 2);
    EXPECT_TRUE(panel->Buttons()[0].As<MultipleChoiceMultipleTextAnswersButton>());
    const std::string prompt = Texts::Get("lbl_select_num_to_continue");
    EXPECT_EQ(continueUpdates.back().Text, Format(prompt, 2));

    std::vector<std::string> shown = ShownAnswers();
    const std::string wrong = shown.back();
    const std::string right = shown.front();
    Pick(wrong);
    ASSERT_EQ(scores.size(), 1u);
    // The first of two picks publishes a message that neither counts towards the percentage nor
    // carries a list of answers. The second message speaks for the whole question: it counts,
    // lists both picks and is incorrect because one was wrong, while its sound still follows the
    // last pick, which was right.
    EXPECT_FALSE(scores[0]->CountsTowardsPercentage);
    EXPECT_FALSE(scores[0]->Answers);
    EXPECT_EQ(continueUpdates.back().Text, Format(prompt, 1));
    EXPECT_EQ(completions, 0);

    Pick(right);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_TRUE(scores[1]->CountsTowardsPercentage);
    EXPECT_FALSE(scores[1]->IsCorrect);
    EXPECT_EQ(scores[1]->OverrideSound, "Correct");
    EXPECT_EQ(scores[1]->Answers->size(), 2u);
    // Both picked, the prompt has nothing more to ask for.
    EXPECT_EQ(continueUpdates.back().Text, "");
    EXPECT_EQ(completions, 1);
}

TEST_F(MultipleChoiceTest, WhatIsLeftToPickIsWordedAgainInALanguageChosenUnderIt) {
    panel = Show(3, 5);
    StepSeconds(1);
    EXPECT_TRUE(Person::Sees("Select 2 to continue"));
    App::State::SetLanguage("norwegian");
    Step();
    EXPECT_TRUE(Person::Sees("Velg 2 for å fortsette"));
    EXPECT_EQ(continueUpdates.back().Wording(), "Velg 2 for å fortsette");
    // The language is set through a static call and not on the fixture, so it is set back before
    // the test ends.
    App::State::SetLanguage("english");
}

// With no wrong answers to fill up with, two buttons are shown instead of four. Two right picks
// make the closing message correct and give it the sound "CorrectDouble", where one wrong and one
// right pick end in plain "Correct".
TEST_F(MultipleChoiceTest, TwoRightAnswersAloneAreBothShown) {
    panel = Show(2, 0);
    EXPECT_THAT(ShownAnswers(), ElementsAre("right 1", "right 2"));
    Pick("right 2");
    Pick("right 1");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_TRUE(scores[1]->IsCorrect);
    EXPECT_EQ(scores[1]->OverrideSound, "CorrectDouble");
}

TEST_F(MultipleChoiceTest, WithoutARightAnswerItCanOnlyBeAnsweredWrong) {
    panel = Show(0, 6);
    // The number to pick stays at one although no answer is right, so a single tap still completes
    // the question and the learner is not stuck.
    EXPECT_EQ(panel->NumCorrect(), 1);
    EXPECT_EQ(panel->Buttons().size(), 4u);
    Pick(ShownAnswers().front());
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_EQ(completions, 1);
}

TEST_F(MultipleChoiceTest, AnotherKindOfElementShowsNoAnswers) {
    log.Allow("created without the correct data");
    const auto elements = Read("<TrueFalseMinigameElement><ResourceId>tf</ResourceId></TrueFalseMinigameElement>");
    panel = ShowPanel("questions/MultipleChoiceText", elements.at(0)).As<MultipleChoiceTextMinigameElementControl>();
    EXPECT_FALSE(panel->Element());
    EXPECT_TRUE(panel->Buttons().empty());
}

TEST_F(MultipleChoiceTest, TheWikiIsSearchedWithTheQuestionAndEveryAnswer) {
    panel = Show(1, 5);
    const std::string words = panel->GetWikiWords();
    EXPECT_TRUE(words.starts_with("Boxes block the fire exit."));
    // Four of the six answers are on screen, yet the words end with the last two of the document.
    // They therefore come from the element's own answer list, in its order, and not from the
    // buttons.
    EXPECT_TRUE(words.ends_with(" wrong 4 wrong 5")) << words;
}

}  // namespace
}  // namespace Praxim
