/*
 * Shows the state of one text answer through optional parts of its template: marker, badges,
 * borders, shadow and text. OnSelect makes the text bold when the answer is picked; once there is
 * a verdict, ShowFeedback marks a picked answer and ShowCorrectHint an unpicked one. The two
 * subclasses differ only in the template field that fills the shared marker.
 */
#include "app/questions/choice/MultipleChoiceTextAnswerButton.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/SoftShadow.h"
#include "engine/ui/text/Text.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

void MultipleChoiceTextAnswerButton::Describe(TypeBuilder<MultipleChoiceTextAnswerButton>& type) {
    type.Base<QuizButton>()
        .Field("answerTextField", &MultipleChoiceTextAnswerButton::answerTextField)
        .Field("correctImage", &MultipleChoiceTextAnswerButton::correctImage)
        .Field("incorrectImage", &MultipleChoiceTextAnswerButton::incorrectImage)
        .Field("correctBorder", &MultipleChoiceTextAnswerButton::correctBorder)
        .Field("incorrectBorder", &MultipleChoiceTextAnswerButton::incorrectBorder)
        .Field("backgroundShadow", &MultipleChoiceTextAnswerButton::backgroundShadow)
        .Property("FontSize", &MultipleChoiceTextAnswerButton::FontSize);
}

void MultipleChoiceOneTextAnswerButton::Describe(TypeBuilder<MultipleChoiceOneTextAnswerButton>& type) {
    // The inherited marker is protected, so its member pointer has to be formed through the
    // derived class. Each subclass binds the same member under its own field name.
    type.Base<MultipleChoiceTextAnswerButton>().Field("radioButton", &MultipleChoiceOneTextAnswerButton::marker);
}

void MultipleChoiceMultipleTextAnswersButton::Describe(TypeBuilder<MultipleChoiceMultipleTextAnswersButton>& type) {
    type.Base<MultipleChoiceTextAnswerButton>().Field("checkBox", &MultipleChoiceMultipleTextAnswersButton::marker);
}

// Looked up on first use and then kept. The result can be null, so callers test it. The method's
// name hides the class of that name, hence the qualified type.
Ref<CanvasGroup> MultipleChoiceTextAnswerButton::CanvasGroup() {
    if (!canvasGroup) canvasGroup = GetComponent<Praxim::CanvasGroup>();
    return canvasGroup;
}

void MultipleChoiceTextAnswerButton::SetVisible(const Ref<Graphic>& graphic, bool visible) {
    if (graphic) graphic->Object().SetActive(visible);
}

// A disabled or already selected answer ignores the tap, so a pick cannot be made twice or taken
// back here.
void MultipleChoiceTextAnswerButton::OnSelect() {
    if (IsDisabled() || IsSelected()) return;
    if (answerTextField) answerTextField->SetWeight(FontWeight::Bold);
    QuizButton::OnSelect();
}

void MultipleChoiceTextAnswerButton::UpdateInteraction() {
    StopRippleOnceUsed();
}

// Sets both the right and the wrong parts each time, so the outcome does not depend on what the
// template had active.
void MultipleChoiceTextAnswerButton::ShowFeedback() {
    if (backgroundShadow) backgroundShadow->SetEnabled(false);
    const bool correct = IsAnswerCorrect();
    SetVisible(correctImage, correct);
    SetVisible(correctBorder, correct);
    SetVisible(incorrectImage, !correct);
    SetVisible(incorrectBorder, !correct);
    SetVisible(marker, false);
    if (answerTextField) QuorbleElement::AddComponentInitializedWith(answerTextField->Object(), {ScoreContentClass});
    const Ref<Graphic>& badge = correct ? correctImage : incorrectImage;
    if (badge) QuorbleElement::AddComponentInitializedWith(badge->Object(), {GetStatusClass()});
}

// A selected answer keeps the look ShowFeedback gave it. Of the others, each one fades, but only a
// right one gets a badge; a wrong one shows no verdict at all.
void MultipleChoiceTextAnswerButton::ShowCorrectHint() {
    if (IsSelected()) return;
    // A shadow would show through the faded card.
    if (backgroundShadow) backgroundShadow->SetEnabled(false);
    if (const Ref<Praxim::CanvasGroup> group = CanvasGroup()) group->SetAlpha(AlphaOnUnselected);
    SetVisible(marker, false);
    const bool correct = IsAnswerCorrect();
    SetVisible(correctImage, correct);
    SetVisible(incorrectImage, false);
    if (correct && correctImage) {
        QuorbleElement::AddComponentInitializedWith(correctImage->Object(), {GetStatusClass()});
    }
}

}  // namespace Praxim
