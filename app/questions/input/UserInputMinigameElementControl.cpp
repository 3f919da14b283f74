/*
 * Runs a question whose answer is typed: it shows the question, judges the text once and, after a
 * wrong answer, types the right one into the same field. Submit, OnEndEdit and Continue all lead
 * to Judge, which sets hasAnswered, so the first of them to arrive with a text decides. Judge
 * shows the verdict, publishes the score and invokes QuestionComplete, while ShowAnswer carries on
 * as a routine. What was typed is held by the field alone, so Judge copies it before the routine
 * overwrites it.
 */
#include "app/questions/input/UserInputMinigameElementControl.h"

#include "app/shell/game/PraximScoreHandler.h"
#include "app/startup/FeatureToggles.h"
#include "engine/core/Unicode.h"
#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/text/InputField.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

namespace {

constexpr float VerdictSeconds = 0.4f;
// The correction's length grows with both texts: a wrong answer of three letters replaced by one
// of four takes about 0.5 + 3 × 0.04 + 0.3 + 4 × 0.1 = 1.32 seconds.
constexpr float BeforeCorrectionSeconds = 0.5f;
constexpr float EraseStepSeconds = 0.04f;
constexpr float BeforeRetypingSeconds = 0.3f;
constexpr float TypeStepSeconds = 0.1f;

bool IsBlank(std::string_view text) {
    return Unicode::Trim(text).empty();
}

/// A byte inside a character of UTF-8, not at its start.
bool IsContinuation(char byte) {
    // Continuation bytes have 10 as their top two bits. In "é", which is C3 A9, the mask turns A9
    // into 80 and C3 into C0, so only A9 counts as one.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// Without its last character, which is never cut in two.
std::string WithoutLast(const std::string& text) {
    // Begins at the last byte and walks back to the byte that starts its character. For "aé", 61
    // C3 A9, end goes from 2 to 1 and "a" is left. An empty text stays empty.
    size_t end = text.empty() ? 0 : text.size() - 1;
    while (end > 0 && IsContinuation(text[end])) --end;
    return text.substr(0, end);
}

}  // namespace

bool InputFeedback::IsHidden(const MinigameElementBase* element) {
    // Feedback counts as shown when there is no element, no optional data or no such key.
    return element && element->HasOptionalData() && element->TryGet<bool>(SkipInputGameFeedbackKey).value_or(false);
}

void UserInputMinigameElementControl::Describe(TypeBuilder<UserInputMinigameElementControl>& type) {
    type.Base<MediaQuestionPanel>()
        .Field("inputField", &UserInputMinigameElementControl::inputField)
        .Property("ButtonColor", &UserInputMinigameElementControl::ButtonColor)
        .Property("HideFeedback", &UserInputMinigameElementControl::HideFeedback)
        .Property("ShowCorrect", &UserInputMinigameElementControl::ShowCorrect)
        .Property("ShowIncorrect", &UserInputMinigameElementControl::ShowIncorrect)
        .Property("ShowSubmit", &UserInputMinigameElementControl::ShowSubmit)
        .Property("ShowSubmitText", &UserInputMinigameElementControl::ShowSubmitText)
        .Property("CanSubmit", &UserInputMinigameElementControl::CanSubmit)
        .Method("Submit", &UserInputMinigameElementControl::Submit)
        .Method("OnEndEdit", &UserInputMinigameElementControl::OnEndEdit)
        .Method("UpdateCanSubmit", &UserInputMinigameElementControl::UpdateCanSubmit);
}

bool UserInputMinigameElementControl::Matches(std::string_view typed, std::string_view expected) {
    return Unicode::FoldCase(Unicode::Trim(typed)) == Unicode::FoldCase(Unicode::Trim(expected));
}

void UserInputMinigameElementControl::OnMinigameSet() {
    showSubmitText.Set(true);
    showSubmit.Set(true);
    UpdateCanSubmit();
    // The cast gives null for another kind of element. Submit and Continue test userInput for that
    // reason, as Judge reads it without a check.
    userInput = std::dynamic_pointer_cast<const UserInputMinigameElement>(Minigame());
    if (!userInput) {
        Log::Write(this, "UserInputMinigameElementControl created without the correct data", LogKind::Error);
        return;
    }
    ShowQuestion(userInput->Question);
    SetButtonColor(ThemeColors::Current().Primary);
}

void UserInputMinigameElementControl::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    UpdateContinueButton(false, Worded("lbl_enter_user_input"));
}

std::string UserInputMinigameElementControl::Typed() const {
    return inputField ? inputField->GetText() : std::string();
}

void UserInputMinigameElementControl::UpdateCanSubmit() {
    canSubmit.Set(!hasAnswered && !IsBlank(Typed()));
}

void UserInputMinigameElementControl::Submit() {
    if (!hasAnswered && userInput && !IsBlank(Typed())) Judge();
}

void UserInputMinigameElementControl::OnEndEdit() {
    const Input& input = Input::Current();
    if (input.WentDown(Key::Return) || input.WentDown(Key::KeypadEnter)) Submit();
}

bool UserInputMinigameElementControl::Continue(QuestionsPage&) {
    // Judge returns true, so the result is true only for the call that judges. A blank field gives
    // false without being judged.
    return !hasAnswered && userInput && !IsBlank(Typed()) && Judge();
}

bool UserInputMinigameElementControl::Judge() {
    // Set before any listener is told, so a Submit or Continue called from one of them finds the
    // question already answered and cannot score it twice.
    hasAnswered = true;
    canSubmit.Set(false);
    const std::string typed = Typed();
    bool correct = Matches(typed, userInput->Answer.Value());
    for (const LocalizedString& alternative : userInput->Alternatives) {
        correct = correct || Matches(typed, alternative.Value());
    }

    showSubmit.Set(false);
    showSubmitText.Set(false);
    showCorrect.Set(correct);
    showIncorrect.Set(!correct);
    const ThemeColors& theme = ThemeColors::Current();
    Tweens::To(this, &UserInputMinigameElementControl::ButtonColor, &UserInputMinigameElementControl::SetButtonColor,
               correct ? theme.Positive : theme.Negative, VerdictSeconds)
        .SetEase(Ease::OutCubic);
    // Kept for Reword as well, which may replace the field's text only when the right answer is
    // taking the place of a wrong one.
    isCorrected = !correct && !HideFeedback();
    if (isCorrected) answerAnimation = StartRoutine(ShowAnswer(userInput->Answer.Value()));

    // The typed text itself goes out as the answer, since there is no button with an id to name.
    // The message counts towards the percentage whether the answer is right or wrong.
    PublishPick(PraximScoreHandler::Instance().GetScoringDefinition(correct), EventLocation::ScreenCenter(), correct,
                true, std::vector<std::string>{typed});
    if (inputField) inputField->SetInteractable(false);
    QuestionComplete.Invoke();
    return true;
}

// The answer is taken by value so that the routine owns it across its waits; a reference could
// outlive the string that Judge passed in.
Routine UserInputMinigameElementControl::ShowAnswer(std::string answer) {
    co_await WaitForSeconds(BeforeCorrectionSeconds);
    if (inputField && !inputField->GetText().empty()) {
        // The field is tested again after each wait, because it may have gone in the meantime. The
        // loop ends on a blank text, not an empty one, since the last step leaves a space: "cat"
        // becomes "ca", "c" and then " ".
        while (inputField && !IsBlank(inputField->GetText())) {
            const std::string shorter = WithoutLast(inputField->GetText());
            // A field that is emptied shows its hint, which would flash between the two answers.
            inputField->SetText(shorter.empty() ? " " : shorter);
            co_await WaitForSeconds(EraseStepSeconds);
        }
        co_await WaitForSeconds(BeforeRetypingSeconds);
    }
    for (size_t shown = 1; inputField && shown <= answer.size(); ++shown) {
        // A length that would cut a character in two is passed over without a wait. For "é",
        // length 1 is followed by a continuation byte, so the first text set is the whole
        // character at length 2.
        if (shown < answer.size() && IsContinuation(answer[shown])) continue;
        inputField->SetText(answer.substr(0, shown));
        co_await WaitForSeconds(TypeStepSeconds);
    }
}

void UserInputMinigameElementControl::Reword() {
    if (!isCorrected || !inputField) return;
    // Stopped before the text is set; otherwise the routine would go on typing its copy of the
    // answer in the former language over the new one.
    answerAnimation.Stop();
    inputField->SetText(userInput->Answer.Value());
}

void UserInputMinigameElementControl::OnUnload() {
    answerAnimation.Stop();
    MediaQuestionPanel::OnUnload();
}

}  // namespace Praxim
