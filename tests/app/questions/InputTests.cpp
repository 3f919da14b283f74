/*
 * Tests two kinds of question that are answered by typing: free text judged against an answer and
 * its alternatives, and a code entered digit by digit into boxes. Each fixture formats an element
 * as markup, shows it and works it through the simulated user. The text question stands alone on
 * its panel, while the code question is played on a page whose continue button sends the code.
 * Verdicts are read from the inherited scores and completions, and the clock is stepped to chosen
 * moments to catch the feedback half-way.
 */
#include <fmt/format.h>

#include "app/questions/QuestionsPage.h"
#include "app/questions/input/CodeInputMinigameElementControl.h"
#include "app/questions/input/UserInputMinigameElementControl.h"
#include "app/startup/FeatureToggles.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/services/config/App.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

// Put into an element's markup by both fixtures when a wrong answer is to stay as it was entered.
constexpr const char* SkipFeedback =
    "<OptionalData><OptionalDataBool><Name>SkipFeedback</Name><Value>true</Value></OptionalDataBool></OptionalData>";

class UserInputTest : public QuestionTest {
protected:
    // Also sets field, so it has to run before TypeAndSubmit or anything else that uses the field.
    Ref<UserInputMinigameElementControl> Show(bool skipFeedback = false) {
        const std::string element = fmt::format(
            "<UserInputMinigameElement><ResourceId>toe-cap</ResourceId>{}<Question><Text>{}</Text></Question>"
            "<Answer>{}</Answer><Alternatives><LocalizedString>{}</LocalizedString><LocalizedString>{}"
            "</LocalizedString></Alternatives></UserInputMinigameElement>",
            skipFeedback ? SkipFeedback : "", Localized("Which part of the foot does the cap protect?"),
            Localized("toes", "tærne"), Localized("the toes", "tær"), Localized("Zehen"));
        const auto panel = ShowPanel("questions/UserInput", Read(element).at(0)).As<UserInputMinigameElementControl>();
        field = panel->GetComponentInChildren<InputField>();
        return panel;
    }

    // The tap comes first because the field must have the keyboard before text and Return can
    // reach it. The text is typed as given, blanks included.
    void TypeAndSubmit(std::string_view text) {
        user.Tap(field->Object());
        user.Type(text);
        user.Press(Key::Return);
    }

    // Empty until Show has found it in the panel.
    Ref<InputField> field;
};

TEST_F(UserInputTest, TheAnswerOrAnAlternativeIsRightWhateverItsCaseAndBlanks) {
    // Blanks around the text and the case of its letters are ignored, also for letters outside
    // ASCII such as Æ. A blank inside the word still counts, so "toe s" is not "toes", and an
    // empty text does not match.
    EXPECT_TRUE(UserInputMinigameElementControl::Matches("  TOES ", "toes"));
    EXPECT_TRUE(UserInputMinigameElementControl::Matches("TÆRNE", "tærne"));
    EXPECT_FALSE(UserInputMinigameElementControl::Matches("toe s", "toes"));
    EXPECT_FALSE(UserInputMinigameElementControl::Matches("", "toes"));

    const Ref<UserInputMinigameElementControl> panel = Show();
    ASSERT_FALSE(continueUpdates.empty());
    EXPECT_FALSE(continueUpdates.back().IsEnabled);
    EXPECT_EQ(continueUpdates.back().Text, "Type your answer");
    // Matches the alternative "Zehen" once trimmed and compared without case. The score still
    // carries the text as it was typed, with both blanks.
    TypeAndSubmit(" zehen ");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0]->IsCorrect);
    EXPECT_TRUE(scores[0]->CountsTowardsPercentage);
    EXPECT_EQ(*scores[0]->Answers, std::vector<std::string>{" zehen "});
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(panel->ShowCorrect());
    EXPECT_FALSE(panel->ShowSubmit());
    StepSeconds(0.5);
    EXPECT_EQ(panel->ButtonColor(), ThemeColors::Current().Positive);
    // Submitted once: neither Return nor the button judges again.
    EXPECT_FALSE(field->IsInteractable());
    user.Press(Key::Return);
    panel->Submit();
    EXPECT_EQ(scores.size(), 1u);
    EXPECT_EQ(completions, 1);
    // Long enough for the erasing and retyping that follow a wrong answer; a right one keeps the
    // learner's own spelling.
    StepSeconds(2);
    EXPECT_EQ(field->GetText(), " zehen ");
}

TEST_F(UserInputTest, AWrongAnswerIsErasedAndTheRightOneTypedInItsPlace) {
    const Ref<UserInputMinigameElementControl> panel = Show();
    TypeAndSubmit("heel");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_TRUE(panel->ShowIncorrect());
    // Half a second, then a letter every 0.04 s.
    StepSeconds(0.45);
    EXPECT_EQ(field->GetText(), "heel");
    StepSeconds(0.1);
    // At 0.55 s two letters of "heel" have gone, at about 0.5 and 0.54 s.
    EXPECT_EQ(field->GetText(), "he");
    StepSeconds(0.2);
    // The other two went at about 0.58 and 0.62 s. An erased field holds one blank, not an empty
    // text.
    EXPECT_EQ(field->GetText(), " ");
    // 0.3 s later, a letter every 0.1 s.
    StepSeconds(0.45);
    // Now 1.2 s in. Counted from the last erasure near 0.62 s, letters come at about 0.92, 1.02
    // and 1.12 s, so three of the four stand.
    EXPECT_EQ(field->GetText(), "toe");
    StepSeconds(0.5);
    EXPECT_EQ(field->GetText(), "toes");
}

TEST_F(UserInputTest, ABlankAnswerIsNotSentAndItsButtonLooksIt) {
    // Both colours are set before the panel is shown and differ from each other, so the button's
    // image can be told apart when it invites an answer and when it shows a right one.
    ThemeColors& theme = ThemeColors::Current();
    const Color primary = theme.Primary = Color::FromHtml("#2447C6").value();
    theme.Positive = Color::FromHtml("#12794A").value();
    const Ref<UserInputMinigameElementControl> panel = Show();
    const Ref<Image> verdict = Scenes::Find("Verdict")->GetComponent<Image>();
    EXPECT_FALSE(panel->CanSubmit());
    // Both ways of sending are tried, Return here and a direct Submit next; neither may produce a
    // score or lock the field.
    TypeAndSubmit("   ");
    panel->Submit();
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(field->IsInteractable()) << "the learner can still type an answer";
    Step();
    EXPECT_NE(verdict->GetColor(), primary) << "a button that sends nothing is not filled";

    // Typed without another tap, as the refused Return leaves the keyboard with the field. Any
    // blanks still in front do no harm, since matching trims them.
    user.Type("toes");
    EXPECT_TRUE(panel->CanSubmit());
    Step();
    EXPECT_EQ(verdict->GetColor(), primary);
    user.Tap("Answer");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0]->IsCorrect);
    EXPECT_FALSE(panel->CanSubmit());
    // The verdict keeps its own colour, though the button no longer answers.
    StepSeconds(0.5);
    EXPECT_EQ(verdict->GetColor(), theme.Positive);
}

TEST_F(UserInputTest, AFieldThatLosesTheKeyboardWithoutReturnSendsNothing) {
    Show();
    user.Tap(field->Object());
    user.Type("toes");
    // A tap away from the field takes the keyboard from it, which must not pass for Return. The
    // text survives: after the next tap the keypad's Enter sends it, and it is judged right.
    user.Tap(Target::Pixel(270, 20));
    EXPECT_FALSE(field->IsSelected());
    EXPECT_TRUE(scores.empty());
    user.Tap(field->Object());
    user.Press(Key::KeypadEnter);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0]->IsCorrect);
}

TEST_F(UserInputTest, LeavingWhileTheAnswerIsRetypedIsClean) {
    const Ref<UserInputMinigameElementControl> panel = Show();
    TypeAndSubmit("heel");
    // Leaves after two letters have been erased, with the rest of the correction still to come.
    StepSeconds(0.55);
    panel->Unload();
    panel->Object().Destroy();
    // Erasing and retyping would be over about 1.25 s after the answer, so three seconds cover
    // whatever might still run against the destroyed panel.
    StepSeconds(3);
    EXPECT_EQ(scores.size(), 1u);
}

TEST_F(UserInputTest, WithoutFeedbackAWrongAnswerStays) {
    Show(true);
    TypeAndSubmit("heel");
    // Well past the time a correction would need, so the unchanged text shows that none was
    // started.
    StepSeconds(3);
    EXPECT_EQ(field->GetText(), "heel");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0]->IsCorrect);
}

TEST_F(UserInputTest, AnElementOfAnotherKindIsLogged) {
    // Must come before the panel is shown, because the message is logged while the panel is being
    // created. The panel still exists afterwards, but has no element of its own kind.
    log.Allow("UserInputMinigameElementControl created without the correct data");
    const Ref<QuestionPanel> panel =
        ShowPanel("questions/UserInput",
                  Read("<TrueFalseMinigameElement><ResourceId>tf</ResourceId></TrueFalseMinigameElement>").at(0));
    EXPECT_FALSE(panel.As<UserInputMinigameElementControl>()->UserInput());
}

// Played on a page, unlike the text question, because the code is sent with the page's continue
// button, which then reads "Answer".
class CodeInputTest : public PageQuestionTest {
protected:
    // The Norwegian answer is needed only by a test that changes the language; it should have the
    // same digits, as the entry is carried over.
    Ref<CodeInputMinigameElementControl> Show(std::string_view answer, bool skipFeedback = false,
                                              std::string_view norwegianAnswer = {}) {
        const std::string element = fmt::format(
            "<CodeInputMinigameElement><ResourceId>code</ResourceId>{}<Question><Text>{}</Text></Question>"
            "<Answer>{}</Answer><Prefix>{}</Prefix><Postfix>{}</Postfix></CodeInputMinigameElement>",
            skipFeedback ? SkipFeedback : "",
            Localized("How much more can the shelf take?", "Hvor mye mer tåler hyllen?"),
            Localized(answer, norwegianAnswer), Localized("At most", "Høyst"), Localized("tonnes", "tonn"));
        return Play(Read(element).at(0)).As<CodeInputMinigameElementControl>();
    }

    // The separator has a text of its own among the digits: "12.34" gives five texts for four
    // digits.
    std::vector<Ref<RichText>> BoxTexts() const { return Scenes::Find("boxes")->GetComponentsInChildren<RichText>(); }

    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const Ref<RichText>& text : BoxTexts()) shown.push_back(text->GetText());
        return shown;
    }

    /// The style class of each digit box's text.
    std::vector<std::string> Verdicts() const {
        std::vector<std::string> classes;
        for (const Ref<RichText>& text : BoxTexts()) {
            const Ref<QuorbleElement> style = text->GetComponent<QuorbleElement>();
            // The point is not judged, so "12.34" yields four classes from five texts. A box
            // without a class adds nothing, so the size of the result also tells how many boxes
            // are marked. A comma is not skipped, so this suits codes written with a point.
            if (text->GetText() != "." && style && !style->Class().empty())
                classes.emplace_back(style->Class().front());
        }
        return classes;
    }

    // Lets a test write "delete" among the digits, in the order the keys are tapped.
    void TapKeys(std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            if (std::string_view(key) == "delete") {
                user.Tap("@delete");
            } else {
                user.Tap(key);
            }
        }
    }
};

TEST_F(CodeInputTest, DigitsFillTheirBoxesAroundTheSeparatorAndTheRightCodeCounts) {
    const Ref<CodeInputMinigameElementControl> panel = Show("12.34");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->NumDigits(), 4);
    // The separator belongs to the boxes only: the right answer, the entry and the answers sent
    // are digits alone, so "12.34" becomes "1234".
    EXPECT_EQ(panel->CorrectAnswer(), "1234");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", "", ".", "", ""}));
    const auto boxes = Scenes::Find("boxes")->Children();
    EXPECT_EQ(boxes[2]->GetComponent<LayoutElement>()->PreferredWidth(), 10);
    EXPECT_EQ(panel->Prefix(), "At most");
    EXPECT_EQ(page->ContinueText(), "Answer");

    // Deleting with nothing entered does nothing; digits beyond the boxes are ignored.
    TapKeys({"delete", "1", "9", "delete", "2", "3", "4", "5"});
    // The first delete finds nothing, 1 and 9 are entered, the second delete takes the 9 away, 2,
    // 3 and 4 fill the rest, and the 5 finds no box.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2", ".", "3", "4"}));
    EXPECT_EQ(panel->Entry(), "1234");
    user.Tap("Answer");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0]->IsCorrect);
    EXPECT_TRUE(scores[0]->CountsTowardsPercentage);
    EXPECT_EQ(*scores[0]->Answers, std::vector<std::string>{"1234"});
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Verdicts(), std::vector<std::string>(4, "positive-score"));
    StepSeconds(0.5);
    EXPECT_TRUE(user.Sees("@right")) << "right is told by an icon as well as by colour";
    EXPECT_FALSE(user.Sees("@wrong"));
    // The pad is off once the code is confirmed.
    panel->EnterNumber("7");
    EXPECT_EQ(panel->Entry(), "1234");
}

// The words around the boxes and the code's separator follow a language chosen while the code is typed.
TEST_F(CodeInputTest, ALanguageChosenUnderTheCodeRewordsItsPrefixPostfixAndSeparator) {
    // "0.5" and "0,5" hold the same digits and differ in their separator, so the 0 typed before
    // the change and the 5 typed after it still make one right code.
    const Ref<CodeInputMinigameElementControl> panel = Show("0.5", false, "0,5");
    TapKeys({"0"});
    App::State::SetLanguage("norwegian");
    Step();
    EXPECT_EQ(panel->Prefix(), "Høyst");
    EXPECT_EQ(panel->Postfix(), "tonn");
    EXPECT_TRUE(user.Sees("Høyst"));
    EXPECT_TRUE(user.Sees("tonn"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"0", ",", ""}));
    App::State::SetLanguage("english");
    Step();
    EXPECT_EQ(panel->Prefix(), "At most");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"0", ".", ""}));
    TapKeys({"5"});
    user.Tap("Answer");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0]->IsCorrect);
}

TEST_F(CodeInputTest, AnEmptyCodeIsNotSent) {
    Show("12");
    EXPECT_EQ(page->ContinueText(), "Answer");
    EXPECT_FALSE(page->IsContinueButtonEnabled());
    // Asked to go on all the same, it neither sends nor leaves the question.
    page->OnContinueClicked();
    StepSeconds(1);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(completions, 0);
    TapKeys({"1"});
    // One digit is enough to enable the button though the code has two: an incomplete code may be
    // sent and is judged wrong. Deleting that digit disables it again.
    EXPECT_TRUE(page->IsContinueButtonEnabled());
    TapKeys({"delete"});
    EXPECT_FALSE(page->IsContinueButtonEnabled());
    TapKeys({"1", "2"});
    user.Tap("Answer");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0]->IsCorrect);
}

TEST_F(CodeInputTest, TheKeyboardTypesIntoTheBoxesUntilReturnConfirmsTheCode) {
    const Ref<CodeInputMinigameElementControl> panel = Show("12.34");
    // With no digit in it, Return sends nothing.
    user.Press(Key::Return);
    StepSeconds(1);
    EXPECT_TRUE(scores.empty());
    // The same correction as with the tapped pad: Backspace removes the 9 before the other digits
    // follow.
    for (const Key key : {Key::Digit1, Key::Digit9, Key::Backspace, Key::Digit2, Key::Digit3, Key::Digit4})
        user.Press(key);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2", ".", "3", "4"}));
    user.Press(Key::Return);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0]->IsCorrect);
    // Once the code is confirmed the keyboard is off like the pad, so the entry keeps its last
    // digit.
    user.Press(Key::Backspace);
    EXPECT_EQ(panel->Entry(), "1234");
}

// On a busy device two keys can come in one frame: they go into the boxes in the order they were typed.
TEST_F(CodeInputTest, KeysTypedWithinOneFrameKeepTheirOrder) {
    Show("10");
    for (const Key key : {Key::Digit1, Key::Digit0}) {
        // Each key is posted as a press and a release, and both keys wait for the single Step
        // below, which puts them in one frame. The two digits differ, so a swapped order would
        // show as "01".
        Input::Current().Post(KeyStroke{.Key = key});
        Input::Current().Post(KeyStroke{.Key = key, .IsDown = false});
    }
    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "0"}));
}

TEST_F(CodeInputTest, AnIncompleteCodeIsWrongAndShownRightASecondLater) {
    Show("12.34");
    TapKeys({"1", "2"});
    user.Tap("Answer");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_EQ(*scores[0]->Answers, std::vector<std::string>{"12"});
    // The verdict falls on the whole code: the two right digits and the two empty boxes are all
    // marked wrong.
    EXPECT_EQ(Verdicts(), std::vector<std::string>(4, "negative-score"));
    StepSeconds(0.9);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2", ".", "", ""}));
    // 0.9 s and 0.2 s make 1.1 s, just past the second at which the right code is filled in.
    StepSeconds(0.2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2", ".", "3", "4"}));
    EXPECT_EQ(Verdicts(), std::vector<std::string>(4, "positive-score"));
    EXPECT_TRUE(user.Sees("@wrong")) << "the code shown right was still answered wrong";
    EXPECT_FALSE(user.Sees("@right"));
}

TEST_F(CodeInputTest, LeavingBeforeTheCorrectionIsClean) {
    const Ref<CodeInputMinigameElementControl> panel = Show("12");
    // One digit of two is a wrong code, so a correction is due when the panel is unloaded and
    // destroyed. The two seconds below go past the moment it would have come.
    TapKeys({"3"});
    user.Tap("Answer");
    panel->Unload();
    panel->Object().Destroy();
    StepSeconds(2);
    EXPECT_EQ(scores.size(), 1u);
}

TEST_F(CodeInputTest, WithoutFeedbackAWrongCodeStays) {
    Show("10", true);
    TapKeys({"1", "5"});
    user.Tap("Answer");
    StepSeconds(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "5"}));
    EXPECT_EQ(Verdicts(), std::vector<std::string>(2, "negative-score"));
}

}  // namespace
}  // namespace Praxim
