/*
 * Shows a question's answers as pictures in a carousel, and scores the one in the middle when the
 * learner continues. The answers are shuffled once, and that order is shared by the answers, the
 * arriving sprites and the Index of each carousel picture, so an index from the carousel leads
 * straight to its answer. The carousel is filled only when the last picture has arrived. Continue
 * then publishes the pick and shows the verdict once, after which further clicks pass through.
 */
#include "app/questions/carousel/ImageCarouselMinigameElementControl.h"

#include <algorithm>

#include "app/questions/carousel/ImageCarousel.h"
#include "app/shell/assets/QuizAssetPool.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/collections/MoreEnumerable.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void ImageCarouselMinigameElementControl::Describe(TypeBuilder<ImageCarouselMinigameElementControl>& type) {
    type.Base<MediaQuestionPanel>().Field("imageCarousel", &ImageCarouselMinigameElementControl::imageCarousel);
}

void ImageCarouselMinigameElementControl::OnMinigameSet() {
    element = std::dynamic_pointer_cast<const ImageCarouselMinigameElement>(Minigame());
    if (!element) {
        Log::Write(this, "ImageCarouselMinigameElementControl created without the correct data", LogKind::Error);
        return;
    }
    ShowQuestion(element->Question);
    for (const auto& answer : element->Answers) {
        if (!answer) continue;
        answers.push_back(QuestionAnswer::Of(answer));
    }
    // Shuffled before the pictures are requested, because each request remembers its slot in this
    // order.
    answers = MoreEnumerable::Randomized(answers);
    // Has its full size before the first request, so that even a picture delivered at once finds
    // its slot and is not taken for the whole set.
    answerSprites.assign(answers.size(), std::nullopt);
    for (size_t slot = 0; slot < answers.size(); ++slot) {
        QuizAssetPool::Instance().GetSprite(
            answers[slot].Alternative.Image,
            {this, [this, slot](const std::shared_ptr<Sprite>& sprite) { PictureArrived(slot, sprite); }});
    }
}

// Pictures may arrive in any order, as each one fills its own slot. A null sprite counts as
// arrived too, for the optional then holds a value.
void ImageCarouselMinigameElementControl::PictureArrived(size_t slot, const std::shared_ptr<Sprite>& sprite) {
    answerSprites.at(slot) = sprite;
    if (!imageCarousel || !std::ranges::all_of(answerSprites, [](const auto& s) { return s.has_value(); })) return;
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& s : answerSprites) sprites.push_back(*s);
    imageCarousel->SetSprites(sprites);
    // Named like the answers of the other kinds, so that a picture can be found by what it stands for.
    const std::vector<Ref<CarouselImage>>& images = imageCarousel->Images();
    // The two lists match by position only now, before any movement has wrapped the row. Later a
    // picture's Index has to be used instead.
    for (size_t i = 0; i < images.size() && i < answers.size(); ++i) {
        images[i]->Object().SetName(answers[i].AnswerResourceId);
    }
}

void ImageCarouselMinigameElementControl::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    UpdateContinueButton(true, Worded("btn_answer"));
    // Sizes settle once the panel is on screen.
    Execute::Delayed(0.5f, {this, &ImageCarouselMinigameElementControl::Relayout});
}

// Runs after a delay, in which the panel may have been left or the carousel switched off.
void ImageCarouselMinigameElementControl::Relayout() {
    if (!IsPanelActive()) return;
    if (!imageCarousel || !imageCarousel->Object().ActiveInHierarchy()) {
        Log::Write(this, "Image carousel destroyed or not active in hierarchy even though IsPanelActive is true",
                   LogKind::Warning);
        return;
    }
    imageCarousel->UpdateLayout();
}

// Returns true when the click has been used here and false when it may move on.
bool ImageCarouselMinigameElementControl::Continue(QuestionsPage&) {
    if (hasAnswered) return false;
    const int index = imageCarousel ? imageCarousel->SelectedIndex() : -1;
    if (index < 0 || index >= std::ssize(answers)) {
        // Pictures that are still being laid out are not yet chosen from: the click waits for them rather than
        // passing the question by. With no picture at all, the click can only move on.
        if (!answers.empty()) return true;
        Log::Write(this, "An image carousel without pictures is passed over", LogKind::Error);
        return false;
    }
    // Set before anything is published, so that a further click cannot score the question again.
    hasAnswered = true;
    const QuestionAnswer& chosen = answers[index];
    // Measured before ShowFeedback, which may glide the chosen picture away from where the score
    // should appear.
    const Rect rect = RectTransformExtensions::GetScreenRect(imageCarousel->SelectedImage()->GetRectTransform());
    PublishPick(PraximScoreHandler::Instance().GetScoringDefinition(chosen.IsCorrect, chosen.CompetenceAnswer.get()),
                EventLocation::Screen(rect.Center().x, rect.Max().y + 20), chosen.IsCorrect, true,
                std::vector<std::string>{chosen.AnswerResourceId});
    const auto correct = std::ranges::find_if(answers, &QuestionAnswer::IsCorrect);
    // With no correct answer, -1 matches no picture: the chosen one is marked wrong and the strip
    // stays where it is.
    imageCarousel->ShowFeedback(correct == answers.end() ? -1 : static_cast<int>(correct - answers.begin()));
    QuestionComplete.Invoke();
    return true;
}

}  // namespace Praxim
