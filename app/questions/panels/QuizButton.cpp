/*
 * Keeps what the tappable answers share: the answer, the disabled and selected flags, and the
 * verdict colours. A tap runs through OnSelect, which marks the button and then tells its
 * listeners, while setting a flag from outside redraws the button through UpdateInteraction
 * without raising AnswerSelected. The text is read again on each change of language.
 */
#include "app/questions/panels/QuizButton.h"

#include "app/startup/FeatureToggles.h"
#include "engine/kit/Ripple.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/services/config/App.h"

namespace Praxim {

void QuizButton::Describe(TypeBuilder<QuizButton>& type) {
    type.Base<ObservableBehaviour>()
        .Field("correctColor", &QuizButton::correctColor)
        .Field("incorrectColor", &QuizButton::incorrectColor)
        .Field("neutralColor", &QuizButton::neutralColor)
        .Field("grayColor", &QuizButton::grayColor)
        .Field("AnswerSelected", &QuizButton::AnswerSelected)
        .Property("IsDisabled", &QuizButton::IsDisabled, &QuizButton::SetIsDisabled)
        .Property("IsSelected", &QuizButton::IsSelected, &QuizButton::SetIsSelected)
        .Property("AnswerText", &QuizButton::AnswerText)
        .Method("OnSelect", &QuizButton::OnSelect);
}

void QuizButton::SetIsDisabled(bool value) {
    isDisabled = value;
    UpdateInteraction();
}

void QuizButton::SetIsSelected(bool value) {
    isSelected = value;
    UpdateInteraction();
}

void QuizButton::SetQuestionAnswer(QuestionAnswer questionAnswer) {
    answer = std::move(questionAnswer);
    answerText.Set(answer.Alternative.Text.Value());
    // The answer speaks the language chosen while it shows, as its question does.
    auto& languageChanged = App::State::Events::OnLanguageChanged();
    // Removing first keeps a button that is given a second answer from listening twice.
    languageChanged.RemoveListener({this, &QuizButton::Reword});
    languageChanged.Subscribe({this, &QuizButton::Reword});
    OnQuestionAnswerSet();
}

void QuizButton::OnSelect() {
    if (isDisabled || isSelected) return;
    // Marked before the event goes out, so that listeners find the button selected and a second
    // tap is turned away above.
    SetIsSelected(true);
    AnswerSelected.Invoke(*this);
}

void QuizButton::StopRippleOnceUsed() {
    if (!IsDisabled() && !IsSelected()) return;
    if (const Ref<Ripple> ripple = GetComponent<Ripple>()) {
        ripple->SetHighlight(Ripple::Highlight::Never);
        ripple->SetStartAlpha(0);
        ripple->SetEndAlpha(0);
    }
}

void QuizButton::LoadColors() {
    // If even one of the four is missing, the first three all take the theme's colours, set or
    // not; the gray is left as it is.
    if (correctColor && incorrectColor && neutralColor && grayColor) return;
    correctColor = ThemeColors::Current().Positive;
    incorrectColor = ThemeColors::Current().Negative;
    neutralColor = ThemeColors::Current().Neutral;
}

Color QuizButton::GetStatusColor() const {
    if (IsAnswerCorrect()) return CorrectColor();
    // A wrong answer that was left alone gets the gray, not the incorrect colour.
    return isSelected ? IncorrectColor() : GrayColor();
}

std::string QuizButton::GetStatusClass() const {
    if (IsAnswerCorrect()) return "positive-score";
    return isSelected ? "negative-score" : "";
}

}  // namespace Praxim
