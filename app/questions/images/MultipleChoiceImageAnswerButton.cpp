/*
 * Shows one picture answer and, once it is judged, its verdict. Setting the answer asks the asset
 * pool for the sprite, which comes back through SetPicture, and a template reads the picture and
 * the verdict flags as described properties. ShowFeedback sets those flags and lights the frame;
 * ShowCorrectHint does the same for an answer that was not picked.
 */
#include "app/questions/images/MultipleChoiceImageAnswerButton.h"

#include "app/shell/assets/QuizAssetPool.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

void MultipleChoiceImageAnswerButton::Describe(TypeBuilder<MultipleChoiceImageAnswerButton>& type) {
    type.Base<QuizButton>()
        .Field("feedbackBackground", &MultipleChoiceImageAnswerButton::feedbackBackground)
        .Property("IsCorrect", &MultipleChoiceImageAnswerButton::IsCorrect)
        .Property("IsIncorrect", &MultipleChoiceImageAnswerButton::IsIncorrect)
        .Property("Image", &MultipleChoiceImageAnswerButton::Picture)
        .Property("ShowOverlay", &MultipleChoiceImageAnswerButton::ShowOverlay);
}

void DropIcon::Describe(TypeBuilder<DropIcon>& type) {
    type.Base<Component>();
}

void MultipleChoiceImageAnswerButton::OnQuestionAnswerSet() {
    QuizAssetPool::Instance().GetSprite(Answer().Alternative.Image,
                                        {this, &MultipleChoiceImageAnswerButton::SetPicture});
}

void MultipleChoiceImageAnswerButton::SetPicture(const std::shared_ptr<Sprite>& sprite) {
    image.Set(sprite);
}

void MultipleChoiceImageAnswerButton::ShowFeedback() {
    const bool correct = IsAnswerCorrect();
    isCorrect.Set(correct);
    // Kept apart from isCorrect, so that an answer not yet judged need not count as wrong.
    isIncorrect.Set(!correct);
    // The frame is optional. The flags are set before this check, so a template bound to them
    // shows the verdict without one.
    if (!feedbackBackground) return;
    feedbackBackground->Object().SetActive(true);
    QuorbleElement::AddComponentInitializedWith(feedbackBackground->Object(), {GetStatusClass()}, {}, true);
}

void MultipleChoiceImageAnswerButton::ShowCorrectHint() {
    // The picked button is passed over because the panel calls ShowFeedback on it directly.
    if (!IsSelected()) ShowFeedback();
}

void MultipleChoiceImageAnswerButton::Unload() {
    QuizButton::Unload();
    // The pool's pictures are shared with the content cache and the placeholder; letting go is all it takes.
    image.Set(nullptr);
}

}  // namespace Praxim
