#pragma once

#include <memory>

#include "app/questions/panels/QuizButton.h"

namespace Praxim {

class Image;
class Sprite;

/// A picture answer of a multiple-choice question. After the answer, the picked picture and every right one are
/// framed in their verdict's colour and marked right or wrong.
class MultipleChoiceImageAnswerButton final : public QuizButton {
public:
    static void Describe(TypeBuilder<MultipleChoiceImageAnswerButton>& type);

    void UpdateInteraction() override { StopRippleOnceUsed(); }
    void ShowFeedback() override;
    void ShowCorrectHint() override;
    void Unload() override;

    bool IsCorrect() const { return isCorrect; }
    bool IsIncorrect() const { return isIncorrect; }
    const std::shared_ptr<Sprite>& Picture() const { return image; }
    /// For a template that lays a veil over the picture; the button leaves it off.
    bool ShowOverlay() const { return showOverlay; }

private:
    void OnQuestionAnswerSet() override;
    void SetPicture(const std::shared_ptr<Sprite>& sprite);

    Ref<Praxim::Image> feedbackBackground;
    BoolObservable isCorrect{this, "IsCorrect"};
    BoolObservable isIncorrect{this, "IsIncorrect"};
    SpriteObservable image{this, "Image"};
    BoolObservable showOverlay{this, "ShowOverlay"};
};

/// Marks the object that the drop look places its icon on; it does nothing.
class DropIcon final : public Component {
public:
    static void Describe(TypeBuilder<DropIcon>& type);
};

}  // namespace Praxim
