#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/questions/panels/MediaQuestionPanel.h"

namespace Praxim {

struct MultipleChoiceTextMinigameElement;
class RectTransform;
class RichText;

/// A question with up to four text answers, one or two of them right. With one, the first tap ends it; with two, the
/// learner picks two, and each pick is scored.
class MultipleChoiceTextMinigameElementControl final : public MediaQuestionPanel {
public:
    static void Describe(TypeBuilder<MultipleChoiceTextMinigameElementControl>& type);

    /// The answers' text size for the longest answer, in UTF-16 units.
    static int GetFontSize(int longestAnswer);

    void BeginShowMinigame() override;
    int GetNumAnswers() const override { return 4; }
    std::string GetWikiWords() const override;

    /// The least height of an answer's card, and the room between cards, on a canvas of that height: lower on a
    /// tablet's 3:4, so that four answers show under the question and its picture without scrolling.
    static float AnswerHeightFor(float canvasHeight);
    static float AnswerSpacingFor(float canvasHeight);
    /// What share of its height on a phone a card keeps on a canvas of that height.
    static float AnswerShareFor(float canvasHeight);

    /// None when the panel was given another kind of element.
    const std::shared_ptr<const MultipleChoiceTextMinigameElement>& Element() const { return element; }
    const std::vector<Ref<QuizButton>>& Buttons() const { return buttons; }
    int NumCorrect() const { return numCorrect; }

private:
    void OnMinigameSet() override;
    void OnUpdate() override { ApplyShape(); }
    void ApplyShape();
    void OnAnswerSelected(QuizButton& button);
    void ShowRemaining(int picked);

    Ref<SceneObject> oneAnswerButtonTemplate;
    Ref<SceneObject> multipleAnswersButtonTemplate;
    Ref<RectTransform> buttonsContainer;
    Ref<RichText> footerText;
    int numCorrect = 1;
    std::vector<Ref<QuizButton>> buttons;
    std::shared_ptr<const MultipleChoiceTextMinigameElement> element;
    float appliedFor = -1;
};

}  // namespace Praxim
