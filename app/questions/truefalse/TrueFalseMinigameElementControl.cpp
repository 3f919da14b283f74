/*
 * Runs a true-or-false question from its element to the published answer. Setting the element
 * fills in the question text, and showing the panel enables both buttons. A tap then goes through
 * AnswerClicked to FinishAnswer, which locks the buttons, animates the result, publishes the pick
 * and reports completion. The cast element is shared by these steps, and while it is null taps do
 * nothing.
 */
#include "app/questions/truefalse/TrueFalseMinigameElementControl.h"

#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/media/MediaPanel.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Icon.h"
#include "engine/ui/widgets/Button.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

namespace {

constexpr float ReactionSeconds = 0.3f;

}  // namespace

void TrueFalseMinigameElementControl::Describe(TypeBuilder<TrueFalseMinigameElementControl>& type) {
    type.Base<MediaQuestionPanel>()
        .Field("incorrectColor", &TrueFalseMinigameElementControl::incorrectColor)
        .Field("trueButton", &TrueFalseMinigameElementControl::trueButton)
        .Field("falseButton", &TrueFalseMinigameElementControl::falseButton)
        .Field("textLayoutElement", &TrueFalseMinigameElementControl::textLayoutElement)
        .Method("AnswerClicked", &TrueFalseMinigameElementControl::AnswerClicked);
}

// A failed cast leaves trueFalse null, which is what AnswerClicked tests, so the panel stays up
// but cannot be answered.
void TrueFalseMinigameElementControl::OnMinigameSet() {
    trueFalse = std::dynamic_pointer_cast<const TrueFalseMinigameElement>(Minigame());
    if (!trueFalse) {
        Log::Write(this, "TrueFalseMinigameElement created witout the correct data", LogKind::Error);
        return;
    }
    ShowQuestion(trueFalse->Question);
    // With the media panel switched off, the text takes the spare height in its place.
    if (textLayoutElement && mediaPanel && !mediaPanel->Object().ActiveSelf()) {
        textLayoutElement->SetFlexibleHeight(1);
    }
}

void TrueFalseMinigameElementControl::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    UpdateContinueButton(false, Worded("btn_next_task"));
    SetButtonsInteractable(true);
}

void TrueFalseMinigameElementControl::SetButtonsInteractable(bool interactable) {
    if (trueButton) trueButton->SetInteractable(interactable);
    if (falseButton) falseButton->SetInteractable(interactable);
}

void TrueFalseMinigameElementControl::AnswerClicked(bool trueClicked) {
    if (trueFalse) FinishAnswer(trueClicked);
}

// Needs a non-null trueFalse, which AnswerClicked checks. The buttons are disabled first so that a
// second tap cannot publish another pick.
void TrueFalseMinigameElementControl::FinishAnswer(bool trueClicked) {
    SetButtonsInteractable(false);
    const Ref<Button>& tapped = trueClicked ? trueButton : falseButton;
    const Ref<Button>& other = trueClicked ? falseButton : trueButton;
    // Both groups go back to full alpha, so the fade of the untapped button starts from 1 and the
    // tapped one stays opaque.
    for (const Ref<Button>& button : {trueButton, falseButton}) {
        if (const Ref<CanvasGroup> group = button ? button->GetComponent<CanvasGroup>() : nullptr) group->SetAlpha(1);
    }
    if (const Ref<CanvasGroup> group = other ? other->GetComponent<CanvasGroup>() : nullptr) {
        Tweens::Fade(*group, 0.5f, ReactionSeconds).SetEase(Ease::OutCubic);
    }
    // Compares the tap with the statement's truth: tapping false (trueClicked is false) on a
    // statement whose Answer is false gives correct.
    const bool correct = trueClicked == trueFalse->Answer;
    // Only a wrong tap yields a background here; after a right one the button keeps its colour.
    if (const Ref<Image> background = !correct && tapped ? tapped->GetComponent<Image>() : nullptr) {
        Tweens::Recolor(*background, incorrectColor, ReactionSeconds).SetEase(Ease::OutCubic);
    }
    // The buttons' own icons name the answers; the one tapped now says whether it was right, not by colour alone.
    if (const Ref<Icon> icon = tapped ? tapped->GetComponentInChildren<Icon>() : nullptr) {
        icon->SetName(correct ? "check_circle" : "cancel");
    }
    PublishPick(PraximScoreHandler::Instance().GetScoringDefinition(correct), EventLocation::ScreenClick(), correct,
                true, std::vector<std::string>{});
    // Raised last, so the pick is already published when listeners react to the completion.
    QuestionComplete.Invoke();
}

}  // namespace Praxim
