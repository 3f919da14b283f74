#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/questions/panels/MediaQuestionPanel.h"
#include "app/questions/panels/QuestionAnswer.h"

namespace Praxim {

struct BubblesMinigameElement;
class QuizBubblesButton;
class RectTransform;
class RichText;

/// What the text and the picture bubbles have in common: the bubbles, spawned about the middle of a play area from the
/// element's answers in random order, the one being held, and the scoring of each pop. A question asks for one pick,
/// which ends it, or for several, each of which scores its points; the last one counts as right only when every pick
/// was.
class BubblesPanel : public MediaQuestionPanel {
public:
    static void Describe(TypeBuilder<BubblesPanel>& type);

    /// The most that the bubbles spawn away from the middle of the play area, on either axis.
    static constexpr int SpawnSpread = 200;

    void BeginShowMinigame() override;
    std::string GetWikiWords() const override;

    /// The bubble under the finger, if any.
    const Ref<QuizBubblesButton>& ActiveBobble() const { return activeBobble; }
    void SetActiveBobble(Ref<QuizBubblesButton> value) { activeBobble = std::move(value); }
    /// In the order that they were made.
    const std::vector<Ref<QuizButton>>& Buttons() const { return buttons; }
    /// None when the panel was given another kind of element.
    const std::shared_ptr<const BubblesMinigameElement>& Element() const { return element; }

    int NumberOfCorrect() const;
    /// How many pops end the question.
    virtual int NumberOfRequired() const { return NumberOfCorrect(); }
    /// Popped bubbles are gone once their pop has played, so the picks are remembered here.
    int NumberOfSelected() const { return static_cast<int>(picks.size()); }
    /// True when none is selected.
    bool IsCorectAll() const;

    void OnAnswerSelected(QuizButton& button);
    void HandleEndOfGame(QuizButton& button);
    /// The bubbles that were not popped show their verdict.
    void ShowCorrectHintAll();
    /// Celebrates a right pick with its text.
    void AddPositiveText(const std::string& text);
    /// Scales the bubbles' world, as their contents have sized them, so that they have room to float in its parent.
    void FitBubblesToPlayArea();
    /// Of the bubbles' world; below 1 where they would not fit.
    float BubblesScale() const { return bubblesScale; }

protected:
    BubblesPanel() = default;

    void OnMinigameSet() override;
    /// The kind's own part of building a bubble, once it has its answer.
    virtual void OnBubbleCreated(QuizBubblesButton& /*bubble*/) {}
    /// The kind's own part of each pop, before it is scored.
    virtual void OnPicked(bool /*correct*/) {}
    /// About whose middle the bubbles spawn.
    virtual Ref<RectTransform> SpawnArea() const = 0;
    /// What is cleared before the bubbles are made, besides their container.
    virtual void ClearLeftovers() {}

    const Ref<RectTransform>& ButtonsContainer() const { return buttonsContainer; }

    Ref<RichText> footerText;

private:
    void ShowRemaining(int picked);
    void OnLateUpdate() override;
    /// Keeps the scaled world as large on screen as its parent.
    void FitContainerToParent();

    Ref<SceneObject> bubbleAnswersButtonTemplate;
    Ref<RectTransform> buttonsContainer;
    Ref<SceneObject> positiveTextTemplate;
    Ref<SceneObject> positiveTextParent;
    Ref<QuizBubblesButton> activeBobble;
    std::vector<Ref<QuizButton>> buttons;
    /// In the order picked.
    std::vector<QuestionAnswer> picks;
    std::shared_ptr<const BubblesMinigameElement> element;
    float bubblesScale = 1;
    /// Whether the world is fitted to its room, and to which size of it.
    bool fitsToRoom = false;
    Vector2 fittedRoom{};
};

}  // namespace Praxim
