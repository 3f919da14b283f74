#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/questions/panels/MediaQuestionPanel.h"
#include "engine/scene/Routine.h"

namespace Praxim {

class ChoiceChainAnswerPairControl;
class Image;
class RectTransform;
class ScrollView;
struct ChoiceChainMinigameElement;

/// A quick series of two-way choices: one pair after another, each answered by a tap. Only after the last are the
/// pairs scored, one by one, as the list scrolls past; the chain counts as one question a pair, and the time bonus of
/// the whole chain comes with its last pair.
class ChoiceChainMinigameElementControl final : public MediaQuestionPanel {
public:
    static void Describe(TypeBuilder<ChoiceChainMinigameElementControl>& type);

    /// The base of the time bonus of one pair.
    static constexpr int TimeBonusBase = 20;

    void BeginShowMinigame() override;
    void EndShowMinigame() override;
    std::string GetWikiWords() const override;
    /// Counts the pairs beyond the first as questions of their own.
    bool Continue(QuestionsPage& questionsPage) override;

    /// None when the panel was given another kind of element.
    const std::shared_ptr<const ChoiceChainMinigameElement>& ChoiceChain() const { return choiceChain; }
    const std::vector<Ref<ChoiceChainAnswerPairControl>>& Pairs() const { return pairs; }

private:
    void OnMinigameSet() override;
    void ShowNextPair();
    void OnAnswerGiven(bool correct);
    Routine ScrollToNewPair(float heightBefore);
    Routine ScoreRoutine();
    void ScrollTo(float position, float seconds, float delay = 0);

    Ref<SceneObject> progressCircleTemplate;
    Ref<RectTransform> progressContainer;
    Ref<RectTransform> answerPairContainer;
    Ref<ScrollView> answerScrollRect;
    Ref<SceneObject> answerPairTemplate;
    int currentAnswerIndex = -1;
    Ref<ChoiceChainAnswerPairControl> currentPair;
    std::vector<Ref<Image>> progressCircles;
    std::vector<Ref<ChoiceChainAnswerPairControl>> pairs;
    std::shared_ptr<const ChoiceChainMinigameElement> choiceChain;
};

}  // namespace Praxim
