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

    /// The height of a picture's cell on a canvas of that height: lower on a tablet's 3:4, so that every answer
    /// shows under the question without scrolling.
    static float CellHeightFor(float canvasHeight, bool fewAnswers);

    /// None when the panel was given another kind of element.
    const std::shared_ptr<const MultipleChoiceImagesMinigameElement>& MultipleChoice() const { return multipleChoice; }
    const std::vector<Ref<QuizButton>>& Buttons() const { return buttons; }
    const std::string& QuestionText() const { return questionText; }

private:
    void OnMinigameSet() override;
    void OnUpdate() override { ApplyCellHeight(); }
    void OnUnload() override;
    void ApplyCellHeight();
    void OnAnswerSelected(QuizButton& button);

    Ref<SceneObject> buttonTemplate;
    Ref<GridLayout> gridLayoutGroup;
    Ref<RichText> footerText;
    std::vector<Ref<QuizButton>> buttons;
    StringObservable questionText{this, "QuestionText"};
    std::shared_ptr<const MultipleChoiceImagesMinigameElement> multipleChoice;
    bool fewAnswers = true;
    /// Whether each cell is as wide as it is high, for answers drawn round: a cell of the grid's width would make
    /// them capsules.
    bool roundCells = false;
    float appliedFor = -1;
};

}  // namespace Praxim
