/*
 * Checks the parts that question panels share, without a whole question on screen: the panel base,
 * the answer button, the score message and the fade that removes buttons. Panels and buttons are
 * added bare or built from small pieces of markup, then driven by direct calls such as `OnSelect`
 * and `ForceFade` instead of taps. The fade tests depend on how many seconds have been stepped, so
 * the order and length of their steps are part of what they check.
 */
#include "app/questions/panels/FadeButtonGroup.h"
#include "app/questions/panels/QuizButton.h"
#include "app/startup/FeatureToggles.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/services/texts/Texts.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

using PanelTest = QuestionTest;

// Covers an element without optional data, one with unrelated data and one with the flag. The
// flag's name is in lower case here and in mixed case in the questions page tests, so its case
// must not matter. One panel takes the three elements in turn, so the answer has to follow the
// current element, and setting an element alone must not make the panel active.
TEST_F(PanelTest, AnElementSaysWhetherThePageGoesOnByItself) {
    const auto elements = Read(R"(
        <InfoMinigameElement><ResourceId>none</ResourceId></InfoMinigameElement>
        <InfoMinigameElement><ResourceId>other</ResourceId>
          <OptionalData><OptionalDataString><Name>Colour</Name><Value>blue</Value></OptionalDataString></OptionalData>
        </InfoMinigameElement>
        <InfoMinigameElement><ResourceId>on</ResourceId>
          <OptionalData><OptionalDataBool><Name>shouldautocontinue</Name><Value>true</Value></OptionalDataBool></OptionalData>
        </InfoMinigameElement>)");
    const Ref<QuestionPanel> panel = Add<QuestionPanel>();
    for (const auto& [index, expected] : {std::pair{0, false}, {1, false}, {2, true}}) {
        panel->SetMinigame(elements.at(index));
        EXPECT_EQ(panel->ShouldAutoContinue(), expected) << elements.at(index)->ResourceId;
        EXPECT_FALSE(panel->IsPanelActive());
    }
}

TEST_F(PanelTest, ThePromptCountsTheAnswersStillToPick) {
    const std::string prompt = Texts::Get("lbl_select_num_to_continue");
    // If the lookup gave back the key itself, the text would have no place for the number and the
    // comparisons below would say nothing about the count.
    ASSERT_NE(prompt, "lbl_select_num_to_continue");
    // The arguments are the answers picked, the answers needed and a flag that drops the prompt
    // for a single answer. The number shown is needed minus picked, so 2 of 3 asks for 1. With two
    // needed the flag changes nothing, as the last call of this group shows.
    EXPECT_EQ(QuestionPanel::GetRemainingAnswersText(0, 1, true), "");
    EXPECT_EQ(QuestionPanel::GetRemainingAnswersText(0, 1, false), Format(prompt, 1));
    EXPECT_EQ(QuestionPanel::GetRemainingAnswersText(2, 3, false), Format(prompt, 1));
    EXPECT_EQ(QuestionPanel::GetRemainingAnswersText(0, 2, true), Format(prompt, 2));
    // With every answer picked there is nothing left to ask for.
    EXPECT_EQ(QuestionPanel::GetRemainingAnswersText(3, 3, false), "");

    // Zero needed is a mistake in the content and is logged, but still gives an empty text. The
    // count of 1 also shows that picking 3 of 3, which is empty too, does not log.
    EXPECT_EQ(QuestionPanel::GetRemainingAnswersText(0, 0, false), "");
    EXPECT_EQ(log.Take("There are no correct answers!"), 1);
}

TEST_F(PanelTest, UnloadingAPanelThatNeverShowedDropsTheListeners) {
    const Ref<QuestionPanel> panel = Add<QuestionPanel>();
    int heard = 0;
    panel->QuestionComplete.AddListener({this, [&] { ++heard; }});
    panel->ContinueButtonUpdate.AddListener({this, [&](const ContinueButtonUpdate&) { ++heard; }});
    panel->Unload();
    // Both events are raised after the unload, on a panel that was not shown. The two listeners
    // share one counter, so a single surviving listener would be enough to fail the test.
    panel->QuestionComplete.Invoke();
    panel->UpdateContinueButton(true, QuestionPanel::Unworded("Next"));
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(panel->HasStarted());
}

TEST_F(PanelTest, AButtonTakesTheThemeColoursUnlessAllFourAreSet) {
    ThemeColors& theme = ThemeColors::Current();
    // The theme is changed through a reference to the current one, before the markup creates the
    // buttons that take their colours from it.
    theme.Positive = Color(0, 1, 0);
    theme.Negative = Color(1, 0, 0);
    theme.Neutral = Color(0, 0, 1);
    const Ref<SceneObject> buttons = Markup::Create(R"(
        <Object>
          <Object name="Plain"><QuizButton correctColor="#FFFFFF"/></Object>
          <Object name="Set"><QuizButton correctColor="#111111" incorrectColor="#222222" neutralColor="#333333"
                                         grayColor="#444444"/></Object>
        </Object>)");
    const Ref<QuizButton> plain = Get<QuizButton>("Plain");
    // "Plain" sets one colour of four, and even that one gives way to the theme, so a button does
    // not mix its own colours with the theme's. Gray has no theme colour here and falls back to
    // half transparent black.
    EXPECT_EQ(plain->CorrectColor(), theme.Positive);
    EXPECT_EQ(plain->IncorrectColor(), theme.Negative);
    EXPECT_EQ(plain->NeutralColor(), theme.Neutral);
    EXPECT_EQ(plain->GrayColor(), Color(0, 0, 0, 0.5f));
    const Ref<QuizButton> set = Get<QuizButton>("Set");
    EXPECT_EQ(set->CorrectColor(), Color::FromHtml("#111111"));
    EXPECT_EQ(set->GrayColor(), Color::FromHtml("#444444"));
}

TEST_F(PanelTest, AButtonIsPickedOnceAndShowsItsVerdict) {
    const Ref<QuizButton> button = Add<QuizButton>();
    int picks = 0;
    button->AnswerSelected.AddListener({this, [&](QuizButton&) { ++picks; }});
    // A default answer is not a right one, which is why the verdict below is negative. Until the
    // button is selected it has no status class and shows gray.
    button->SetQuestionAnswer(QuestionAnswer());
    EXPECT_EQ(button->GetStatusClass(), "");
    EXPECT_EQ(button->GetStatusColor(), button->GrayColor());
    button->OnSelect();
    button->OnSelect();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(button->GetStatusClass(), "negative-score");
    EXPECT_EQ(button->GetStatusColor(), button->IncorrectColor());

    const Ref<QuizButton> disabled = Add<QuizButton>();
    disabled->AnswerSelected.AddListener({this, [&](QuizButton&) { ++picks; }});
    disabled->SetIsDisabled(true);
    // Uses the same counter as the first button, so a count still at 1 means that the disabled
    // button announced nothing.
    disabled->OnSelect();
    EXPECT_EQ(picks, 1);
}

TEST_F(PanelTest, AMessageShowsItsScoreAsAGainALossOrNeither) {
    // The suppression covers just the next definition created, so it is repeated before the second
    // one.
    ScoringDefinition::SuppressNextDefinitionCreationWarning();
    const ScoringDefinition gain("Gain", "Test", 100);
    ScoringDefinition::SuppressNextDefinitionCreationWarning();
    const ScoringDefinition loss("Loss", "Test", -50);
    EXPECT_EQ(PraximScoreEventMessage(gain, {}, true, true).Polarity(), ScorePolarity::Positive);
    EXPECT_EQ(PraximScoreEventMessage(loss, {}, false, true).Polarity(), ScorePolarity::Negative);
    // Without a definition the score is 0 and the message is neutral. A polarity set by hand then
    // wins over the one derived from the score, so a message worth nothing can still be shown as a
    // loss.
    PraximScoreEventMessage none(std::nullopt, {}, true, false);
    EXPECT_EQ(none.Score(), 0);
    EXPECT_EQ(none.Polarity(), ScorePolarity::Neutral);
    EXPECT_TRUE(none.PlaySound);
    none.OverrideScorePolarity = ScorePolarity::Negative;
    EXPECT_EQ(none.Polarity(), ScorePolarity::Negative);
}

TEST_F(PanelTest, AForcedFadeEndsTheButtonsAtOnceAndCompletesOnce) {
    const Ref<SceneObject> row = Markup::Create(R"(
        <Object>
          <Object name="A"><QuizButton/><CanvasGroup/></Object>
          <Object name="B"><QuizButton/><CanvasGroup/></Object>
        </Object>)");
    const std::vector<Ref<QuizButton>> buttons = row->GetComponentsInChildren<QuizButton>();
    const auto group = FadeButtonGroup::Fade(buttons);
    int completed = 0;
    group->OnComplete = {this, [&] { ++completed; }};
    // Half a second in, the fade is still in its opening wait. Forcing it cuts the wait short: it
    // is unfinished 0.25 seconds later and finished after 0.35, about 0.85 seconds from the start
    // instead of 1.5.
    StepSeconds(0.5);
    group->ForceFade();
    StepSeconds(0.25);
    EXPECT_EQ(completed, 0);
    StepSeconds(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(group->IsComplete());
    // The references turn false because the fade destroys the buttons when it ends, so code that
    // keeps them has to check before using them.
    EXPECT_FALSE(buttons[0]);
    EXPECT_FALSE(buttons[1]);
    // Steps well past the time at which the unforced fade would have ended, so a leftover of the
    // first schedule would be caught completing a second time.
    StepSeconds(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(PanelTest, AFadeWaitsASecondAndCompletesAfterOneAndAHalf) {
    const Ref<SceneObject> row =
        Markup::Create("<Object><Object name='A'><QuizButton/><CanvasGroup/></Object></Object>");
    const std::vector<Ref<QuizButton>> buttons = row->GetComponentsInChildren<QuizButton>();
    const auto group = FadeButtonGroup::Fade(buttons);
    StepSeconds(1);
    // The slack of 0.05 allows for a frame in which the fade has just begun. Completion is then
    // pinned between 1.45 and 1.55 seconds.
    EXPECT_NEAR(buttons[0]->GetComponent<CanvasGroup>()->Alpha(), 1, 0.05);
    StepSeconds(0.45);
    EXPECT_FALSE(group->IsComplete());
    StepSeconds(0.1);
    EXPECT_TRUE(group->IsComplete());
    EXPECT_FALSE(buttons[0]);
}

}  // namespace
}  // namespace Praxim
