#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/questions/panels/QuestionPanel.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class GridLayout;
class RichText;
struct MultipleChoiceImagesMinigameElement;

/// A question over a grid of pictures, one of them right, answered by one tap. The drop look shows the same panel.
class MultipleChoiceImagesMinigameElementControl final : public QuestionPanel {
public:
    static void Describe(TypeBuilder<MultipleChoiceImagesMinigameElementControl>& type);

    void BeginShowMinigame() override;
    int GetNumAnswers() const override { return 2; }
    std::string GetWikiWords() const override { return questionText; }

    /// None when the panel was given another kind of element.
    const std::shared_ptr<const MultipleChoiceImagesMinigameElement>& MultipleChoice() const { return multipleChoice; }
    const std::vector<Ref<QuizButton>>& Buttons() const { return buttons; }
    const std::string& QuestionText() const { return questionText; }

private:
    void OnMinigameSet() override;
    void OnUnload() override;
    void OnAnswerSelected(QuizButton& button);

    Ref<SceneObject> buttonTemplate;
    Ref<GridLayout> gridLayoutGroup;
    Ref<RichText> footerText;
    std::vector<Ref<QuizButton>> buttons;
    StringObservable questionText{this, "QuestionText"};
    std::shared_ptr<const MultipleChoiceImagesMinigameElement> multipleChoice;
};

}  // namespace Praxim
