/*
 * Shows how good a dialogue reply was, by colour and by icon together. Polarity() settles the
 * verdict; ShowFeedback applies it to the chosen reply and ShowCorrectHint to a good one that was
 * passed over, and both finish in ShowVerdict, which swaps the icon.
 */
#include "app/questions/dialogue/DialogueButton.h"

#include "app/shell/game/PraximScoreHandler.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/text/Icon.h"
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

// The node's own colour comes first, and correctness decides only when there is no node or its
// colour has no polarity. The result is therefore never None.
ScorePolarity DialogueButton::Polarity() const {
    if (DialogueNode) {
        const ScorePolarity byColor = PraximScoreHandler::GetScorePolarity(DialogueNode->Meta.Color);
        if (byColor != ScorePolarity::None) return byColor;
    }
    return IsAnswerCorrect() ? ScorePolarity::Positive : ScorePolarity::Negative;
}

std::string_view DialogueButton::VerdictMark(ScorePolarity polarity) {
    switch (polarity) {
        case ScorePolarity::Neutral: return "check_circle_outline";
        case ScorePolarity::Negative: return "cancel";
        default: return "check_circle";
    }
}

// Gives an empty name when the button has no icon below it.
std::string_view DialogueButton::Mark() const {
    const Ref<Icon> icon = GetComponentInChildren<Icon>();
    return icon ? std::string_view(icon->Name().ToString()) : std::string_view();
}

// The verdict is told by the reply's mark as well as by its colour.
void DialogueButton::ShowVerdict(ScorePolarity polarity) {
    if (const Ref<Icon> icon = GetComponentInChildren<Icon>()) icon->SetName(VerdictMark(polarity));
}

// The panel copies BackgroundColor() right after this call, so the verdict's colour has to be set
// by the time it returns.
void DialogueButton::ShowFeedback() {
    const ScorePolarity polarity = Polarity();
    switch (polarity) {
        case ScorePolarity::Neutral: backgroundColor.Set(NeutralColor()); break;
        case ScorePolarity::Negative: backgroundColor.Set(IncorrectColor()); break;
        default: backgroundColor.Set(CorrectColor()); break;
    }
    fontColor.Set(C::White);
    frameColor.Set(C::White);
    ShowVerdict(polarity);
}

void DialogueButton::ShowCorrectHint() {
    // The chosen reply has feedback of its own, and neutral replies are not offered as the right
    // one.
    if (IsSelected() || Polarity() != ScorePolarity::Positive) return;
    // The frame takes the background's colour here, whereas the chosen reply gets a white frame
    // and so still stands out.
    frameColor.Set(CorrectColor());
    backgroundColor.Set(CorrectColor());
    fontColor.Set(C::White);
    ShowVerdict(ScorePolarity::Positive);
}

void DialogueButton::OnSelect() {
    // Keeps a reply that is already chosen or disabled from being selected again by another tap.
    if (IsDisabled() || IsSelected()) return;
    QuizButton::OnSelect();
}

void DialogueButton::UpdateInteraction() {
    StopRippleOnceUsed();
}

}  // namespace Praxim
