#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/questions/panels/MediaQuestionPanel.h"
#include "app/questions/panels/QuestionAnswer.h"

namespace Praxim {

class ImageCarousel;
class Sprite;
struct ImageCarouselMinigameElement;

/// A question whose picture answers turn past on an endless strip; the one in the middle is confirmed with the
/// continue button.
class ImageCarouselMinigameElementControl final : public MediaQuestionPanel {
public:
    static void Describe(TypeBuilder<ImageCarouselMinigameElementControl>& type);

    void BeginShowMinigame() override;
    std::string GetWikiWords() const override { return QuestionText(); }
    /// The first click answers with the picture in the middle; the later ones move on.
    bool Continue(QuestionsPage& questionsPage) override;

    /// None when the panel was given another kind of element.
    const std::shared_ptr<const ImageCarouselMinigameElement>& Element() const { return element; }
    /// In display order.
    const std::vector<QuestionAnswer>& Answers() const { return answers; }
    bool HasAnswered() const { return hasAnswered; }

private:
    void OnMinigameSet() override;
    void PictureArrived(size_t slot, const std::shared_ptr<Sprite>& sprite);
    void Relayout();

    Ref<ImageCarousel> imageCarousel;
    std::vector<QuestionAnswer> answers;
    /// One a picture, in the order of `answers`; empty until that picture has arrived.
    std::vector<std::optional<std::shared_ptr<Sprite>>> answerSprites;
    bool hasAnswered = false;
    std::shared_ptr<const ImageCarouselMinigameElement> element;
};

}  // namespace Praxim
