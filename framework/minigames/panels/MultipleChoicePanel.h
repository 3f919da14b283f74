#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/minigames/panels/MinigamePanels.h"
#include "framework/minigames/play/MinigameContext.h"
#include "framework/ui/components/SelectableItemsViewPanel.h"

namespace Praxim::MinigamePanels {

/// One answer of a multiple-choice question, showing the answer's media.
class SelectableMultipleChoiceAnswer final : public SelectableListAlternativeOf<std::shared_ptr<MultipleChoiceAnswer>> {
public:
    static void Describe(TypeBuilder<SelectableMultipleChoiceAnswer>& type);

    const std::optional<MediaElement>& Media() const { return media; }
    void SetMedia(const MediaElement& value);
    /// Shows whether the answer was right.
    void Reveal();

protected:
    void OnInitialize() override;

private:
    std::optional<MediaElement> media;
    StringObservable mediaText{this, "MediaText"};
    // The scene gives them the theme's colours.
    Color readyColor = Color(0, 1, 1);
    Color rightColor = Color(0, 1, 0);
    Color wrongColor = Color(1, 0, 0);
};

/// The list of a question's answers.
class AnswersPanel final
    : public SelectableItemsViewPanel<std::shared_ptr<MultipleChoiceAnswer>, SelectableMultipleChoiceAnswer> {
public:
    static void Describe(TypeBuilder<AnswersPanel>& type);
};

/// Takes the requests for multiple-choice contexts for the panel that plays them.
using MultipleChoiceContextHandler = MinigameContextHandler<MultipleChoiceContext>;

/// A multiple-choice question: it waits for as many selections as the element has right answers, reveals them, and
/// hands over the answers in the order chosen. It also plays the elements of multiple-choice contexts.
class MultipleChoicePanel final : public ContextMinigamePanel<MultipleChoiceMinigameElement, MultipleChoiceContext> {
public:
    static void Describe(TypeBuilder<MultipleChoicePanel>& type);

    const std::optional<MediaElement>& Question() const { return question; }

protected:
    void OnCreated() override;
    bool ValidateElement(const MultipleChoiceMinigameElement& element, std::string& error) override;
    void OnPopulate(const std::shared_ptr<MultipleChoiceMinigameElement>& element) override;
    PromiseOf<Result> HandleRequest(std::shared_ptr<MultipleChoiceMinigameElement> element) override;

private:
    void OnAlternativeSelected(SelectableListAlternative& item);
    void OnAlternativeDeselected(SelectableListAlternative& item);
    void PublishScores(SelectableMultipleChoiceAnswer& item);

    Ref<AnswersPanel> answersPanel;
    std::optional<MediaElement> question;
    StringObservable questionText{this, "QuestionText"};
    std::vector<Ref<SelectableMultipleChoiceAnswer>> selected;
};

}  // namespace Praxim::MinigamePanels
