#pragma once

#include <string>
#include <vector>

#include "app/questions/panels/QuizButton.h"
#include "engine/scene/Routine.h"
#include "engine/ui/events/Handlers.h"
#include "framework/services/scoring/ScoringDefinition.h"

namespace Praxim {

class AudioSource;
class BlanksMinigameElementControl;
class BlanksTextButton;
class DynamicTextKey;
class DynamicTextWord;
class Image;
class RectTransform;
class SceneObject;

/// A slot in the statement of a fill-in-the-blanks question. It shows the word dropped into it, letter by letter, and
/// the learner can drag that word out again or onto another slot. Once the answer is committed, its score bar fills in
/// the verdict's colour as its letters punch away, a wrong word's letters turning into the right word's.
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

    static Color DefaultKeyColor() { return Color::White(); }

    void Init(BlanksMinigameElementControl& owner, std::string correctWord);
    /// Shows that word in the slot; a word there before goes back to the pool, silently.
    void SetButton(Ref<BlanksTextButton> button);
    /// Empties the slot and forgets its word.
    void ResetState();
    /// A dragged word over the slot shows itself there, until `EndPreview`.
    void Preview(const BlanksTextButton& button);
    /// Shows the slot's own word again, or nothing when it has none or when asked to.
    void EndPreview(bool overrideDelegateButton);
    void SetHovering(bool value);

    // What the resolution drives.
    void FadeOutText();
    void TransformKey(DynamicTextKey& key);
    /// Fills the score bar over that many seconds, letter by letter.
    Routine AdjustBarSize(float duration);
    Routine AnimateCorrectWord(float duration);
    Routine AnimateWrongWord(float duration);
    /// Publishes the slot's points, once.
    void HandleScoring(const ScoreInformation& score);
    bool IsScored() const { return isScored; }

    bool WantsDrag(const PointerData& pointer) const override;
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

    /// The middle of the word it shows, in world units.
    Vector3 WordPosition() const;
    bool IsHovering() const { return isHovering; }
    const Ref<BlanksTextButton>& DelegatedButton() const { return delegatedButton; }
    const std::string& CorrectWord() const { return correctWord; }
    /// Exactly the slot's word: case, punctuation and spaces count.
    bool IsCurrentWordCorrect() const;
    Color ScoreColor() const;
    ScoringDefinition GetScoringDefinition() const;
    const std::vector<Ref<DynamicTextWord>>& PlacedWords() const { return placedWords; }
    const Ref<Praxim::AudioSource>& AudioSource() const { return audioSource; }
    std::string ToString() const override;

private:
    void OnCreated() override;
    void OnUpdate() override;
    void CreateWord(const std::string& text);
    void ClearWord();
    Ref<DynamicTextKey> AddKey(const std::string& character);
    static int GetKeyAmount(const std::vector<Ref<DynamicTextWord>>& words);
    void StartBar();
    void EndBar();

    float fillSpeed = 10;
    Ref<Image> lineFillImage;
    Ref<SceneObject> positiveParticleSystem;
    Ref<RectTransform> effectParent;
    Ref<SceneObject> wordTemplate;
    Ref<RectTransform> container;
    Ref<SceneObject> hoverFrame;
    /// The verdict's icons, beside the bar.
    Ref<SceneObject> correctIndicator;
    Ref<SceneObject> incorrectIndicator;
    bool isFillingBar = false;
    float targetFill = 0;
    Ref<Praxim::AudioSource> audioSource;
    std::vector<Ref<DynamicTextWord>> placedWords;
    Ref<BlanksMinigameElementControl> owner;
    std::string correctWord;
    Ref<BlanksTextButton> delegatedButton;
    bool isHovering = false;
    bool isAnimatingWord = false;
    bool isScored = false;
};

}  // namespace Praxim
