#include "app/questions/dialogue/DialogueButton.h"

#include "app/shell/game/PraximScoreHandler.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/foundation/color/NamedColors.h"

namespace Praxim {

void DialogueButton::Describe(TypeBuilder<DialogueButton>& type) {
    type.Base<QuizButton>()
        .Property("FrameColor", &DialogueButton::FrameColor)
        .Property("BackgroundColor", &DialogueButton::BackgroundColor)
        .Property("FontColor", &DialogueButton::FontColor)
        .Property("FontSize", &DialogueButton::FontSize);
}

ScorePolarity DialogueButton::Polarity() const {
    if (DialogueNode) {
        const ScorePolarity byColor = PraximScoreHandler::GetScorePolarity(DialogueNode->Meta.Color);
        if (byColor != ScorePolarity::None) return byColor;
    }
    return IsAnswerCorrect() ? ScorePolarity::Positive : ScorePolarity::Negative;
}

void DialogueButton::ShowFeedback() {
    switch (Polarity()) {
        case ScorePolarity::Neutral: backgroundColor.Set(NeutralColor()); break;
        case ScorePolarity::Negative: backgroundColor.Set(IncorrectColor()); break;
        default: backgroundColor.Set(CorrectColor()); break;
    }
    fontColor.Set(C::White);
    frameColor.Set(C::White);
}

void DialogueButton::ShowCorrectHint() {
    if (IsSelected() || Polarity() != ScorePolarity::Positive) return;
    frameColor.Set(CorrectColor());
    backgroundColor.Set(CorrectColor());
    fontColor.Set(C::White);
}

void DialogueButton::OnSelect() {
    if (IsDisabled() || IsSelected()) return;
    QuizButton::OnSelect();
}

void DialogueButton::UpdateInteraction() {
    StopRippleOnceUsed();
}

}  // namespace Praxim
