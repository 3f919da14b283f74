#pragma once

#include <string>
#include <vector>

#include "app/questions/panels/QuizButton.h"
#include "engine/ui/events/Handlers.h"
#include "framework/services/scoring/ScoringDefinition.h"

namespace Praxim {

class BlanksMinigameElementControl;
class BlanksTextButton;
class DynamicTextWord;
class RectTransform;
class SceneObject;

/// A slot in the statement of a fill-in-the-blanks question. It shows the word dropped into it, letter by letter, and
/// the learner can drag that word out again or onto another slot.
class BlanksPlaceholder final : public QuizButton, public IDragHandler {
public:
    static void Describe(TypeBuilder<BlanksPlaceholder>& type);

    /// What the slot's score is told.
    struct ScoreInformation {
        bool Final = false;
        bool Perfect = false;
        float StartTime = 0;
        float EndTime = 0;
        std::string GameResourceId;
        std::vector<std::string> SelectedWords;
    };

    void Init(BlanksMinigameElementControl& owner, std::string correctWord);
    /// Shows that word in the slot; a word there before goes back to the pool, silently.
    void SetButton(Ref<BlanksTextButton> button);
    /// Empties the slot and forgets its word.
    void ResetState();
    void SetHovering(bool value);
    /// Colours the word by its verdict and, when it is wrong, spells the right one in its place.
    void ShowVerdict();
    /// Publishes the slot's points.
    void HandleScoring(const ScoreInformation& score);

    bool WantsDrag(const PointerData& pointer) const override;
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

    const Ref<BlanksTextButton>& DelegatedButton() const { return delegatedButton; }
    const std::string& CorrectWord() const { return correctWord; }
    /// Exactly the slot's word: case, punctuation and spaces count.
    bool IsCurrentWordCorrect() const;
    Color ScoreColor() const;
    ScoringDefinition GetScoringDefinition() const;
    const std::vector<Ref<DynamicTextWord>>& PlacedWords() const { return placedWords; }
    std::string ToString() const override;

private:
    void CreateWord(const std::string& text);
    void ClearWord();

    Ref<SceneObject> wordTemplate;
    Ref<RectTransform> container;
    Ref<SceneObject> emptyLine;
    Ref<SceneObject> hoverFrame;
    std::vector<Ref<DynamicTextWord>> placedWords;
    Ref<BlanksMinigameElementControl> owner;
    std::string correctWord;
    Ref<BlanksTextButton> delegatedButton;
};

}  // namespace Praxim
