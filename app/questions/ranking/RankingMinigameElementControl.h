#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/questions/panels/MediaQuestionPanel.h"
#include "app/questions/panels/QuestionAnswer.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

class LayoutElement;
class RankTextAlternativeButton;
class RectTransform;
class RichText;
struct RankingMinigameElement;

/// A ranking question: the answers as cards in a shuffled column beside the rank numbers. The learner drags them into
/// order and confirms; the cards lock, are judged one after another, and the wrong ones glide to their places.
///
/// Each card earns its own points without counting towards the percentage, and the question counts once, as right
/// only when every card is in place. The cards' points are published one by one for the show, and whatever is still
/// due is published at once when the page moves on, so that a quick "next" loses none of them.
class RankingMinigameElementControl final : public MediaQuestionPanel {
public:
    static void Describe(TypeBuilder<RankingMinigameElementControl>& type);

    void BeginShowMinigame() override;
    int GetNumAnswers() const override;
    std::string GetWikiWords() const override;
    /// The first click judges the order and keeps the page; later ones let it move on.
    bool Continue(QuestionsPage& questionsPage) override;
    void StopMinigame() override;

    /// The slot whose window holds that anchored y; below them all, the last.
    int GetIndexOfY(float y) const;

    const std::shared_ptr<const RankingMinigameElement>& Ranking() const { return ranking; }
    /// In display order, top first.
    const std::vector<Ref<RankTextAlternativeButton>>& Buttons() const { return buttons; }
    float TotalHeight() const { return totalHeight; }
    bool HasAnswered() const { return hasAnswered; }

private:
    /// A card's points, due at its turn in the judging.
    struct PendingCardScore {
        Ref<RankTextAlternativeButton> Card;
        ScoringDefinition Definition;
        bool IsCorrect = false;
        std::string OverrideSound;
        ExecutionHandle Timer;
        bool Published = false;
    };

    void OnMinigameSet() override;
    void OnUnload() override;
    void CreateElements(int count);
    float SlotY(int index) const;
    void OnUpdate() override { ApplyShape(); }
    /// Lowers the cards and the room between them on a screen shorter than a phone's, as a choice's cards are, so that
    /// every card shows under the question; laid out again when the screen changes.
    void ApplyShape();
    /// The height of a card and of the room between two, for the screen that it is on.
    float CardHeight() const;
    float CardPadding() const;

    void OnStartDragButton(int index);
    void OnDragButton(int index);
    void OnEndDragButton(int index);
    void MoveButtons(int from, int to);
    float NumberY(int index) const;

    void JudgeCard(int slot);
    void PublishCardScore(PendingCardScore& pending);
    void PublishDueCardScores();
    void CorrectWrongCards();

    Ref<SceneObject> buttonTemplate;
    Ref<SceneObject> numberTemplate;
    Ref<LayoutElement> answersLayoutElement;
    Ref<RectTransform> buttonsContainer;
    int buttonHeight = 156;
    float buttonPadding = 20;
    /// From the left edge of the list to the middle of a number.
    int numberLeftOffset = 50;

    std::vector<Ref<RankTextAlternativeButton>> buttons;
    std::vector<Ref<RectTransform>> numbers;
    std::vector<QuestionAnswer> answers;
    std::vector<PendingCardScore> pendingScores;
    Ref<RankTextAlternativeButton> draggedButton;
    float totalHeight = 0;
    /// The height of the canvas that the cards were laid out for.
    float appliedFor = -1;
    /// The y of the lowest slot, for the drag log.
    float maxY = 0;
    bool hasAnswered = false;
    std::shared_ptr<const RankingMinigameElement> ranking;
};

}  // namespace Praxim
