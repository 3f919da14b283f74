#pragma once

#include <memory>
#include <string>

#include "app/questions/panels/MediaQuestionPanel.h"
#include "engine/core/Color.h"

namespace Praxim {

class Button;
class LayoutElement;
struct TrueFalseMinigameElement;

/// A statement with a true and a false button; one tap answers it.
class TrueFalseMinigameElementControl final : public MediaQuestionPanel {
public:
    static void Describe(TypeBuilder<TrueFalseMinigameElementControl>& type);

    void BeginShowMinigame() override;
    std::string GetWikiWords() const override { return QuestionText(); }

    /// Bound to the two buttons. Ignored for an element of another kind.
    void AnswerClicked(bool trueClicked);
    void SetButtonsInteractable(bool interactable);

    /// None when the panel was given another kind of element.
    const std::shared_ptr<const TrueFalseMinigameElement>& TrueFalse() const { return trueFalse; }

private:
    void OnMinigameSet() override;
    void FinishAnswer(bool trueClicked);

    Color incorrectColor = Color(0.75f, 0.17f, 0.23f);
    Ref<Button> trueButton;
    Ref<Button> falseButton;
    Ref<LayoutElement> textLayoutElement;
    std::shared_ptr<const TrueFalseMinigameElement> trueFalse;
};

}  // namespace Praxim
