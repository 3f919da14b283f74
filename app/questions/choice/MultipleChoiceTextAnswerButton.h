#pragma once

#include "app/questions/panels/QuizButton.h"

namespace Praxim {

class CanvasGroup;
class Graphic;
class RichText;
class SoftShadow;

/// A text answer of a multiple-choice question, with its marker, its verdict badges and frames.
class MultipleChoiceTextAnswerButton : public QuizButton {
public:
    /// Of an answer that was not picked, once the question is over.
    static constexpr float AlphaOnUnselected = 0.6f;
    static constexpr const char* ScoreContentClass = "score-content";

    static void Describe(TypeBuilder<MultipleChoiceTextAnswerButton>& type);

    void UpdateInteraction() override;
    void ShowFeedback() override;
    void ShowCorrectHint() override;
    void OnSelect() override;
    void SetFontSize(int size) override { fontSize.Set(static_cast<float>(size)); }

    float FontSize() const { return fontSize; }

protected:
    MultipleChoiceTextAnswerButton() = default;

    /// The radio marker or the check box.
    Ref<Graphic> marker;

private:
    Ref<Praxim::CanvasGroup> CanvasGroup();
    static void SetVisible(const Ref<Graphic>& graphic, bool visible);

    Ref<RichText> answerTextField;
    Ref<Graphic> correctImage;
    Ref<Graphic> incorrectImage;
    Ref<Graphic> correctBorder;
    Ref<Graphic> incorrectBorder;
    Ref<SoftShadow> backgroundShadow;
    Ref<Praxim::CanvasGroup> canvasGroup;
    FloatObservable fontSize{this, "FontSize", 45};
};

/// With a radio marker: for a question with one right answer.
class MultipleChoiceOneTextAnswerButton final : public MultipleChoiceTextAnswerButton {
public:
    static void Describe(TypeBuilder<MultipleChoiceOneTextAnswerButton>& type);
};

/// With a check box: for a question with two right answers, both of which are to be picked.
class MultipleChoiceMultipleTextAnswersButton final : public MultipleChoiceTextAnswerButton {
public:
    static void Describe(TypeBuilder<MultipleChoiceMultipleTextAnswersButton>& type);
};

}  // namespace Praxim
