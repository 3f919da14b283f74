#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/questions/blanks/BlanksPlaceholder.h"
#include "app/questions/panels/MediaQuestionPanel.h"
#include "engine/core/Math.h"
#include "engine/scene/Routine.h"

namespace Praxim {

class AudioClip;
class AudioSource;
class BlanksTextButton;
class RectTransform;
struct BlanksMinigameElement;

/// A fill-in-the-blanks question: a statement with empty slots above a pool of words, the missing ones and some
/// others, which fly in from the sides. The learner drags words into the slots, and out again, and commits with the
/// page's button once every slot holds one. The resolution then shows the solution word by word, each slot its own
/// score, and the question is complete once it is over.
class BlanksMinigameElementControl final : public MediaQuestionPanel {
public:
    enum class ClipType { ExtractClip = 0, InsertClip = 1, PreviewClip = 2, TravelClip = 3 };
    /// Of no word being dragged, while a slot is empty, before the pool shakes.
    static constexpr float InactivityTimeBeforeShake = 5;

    static void Describe(TypeBuilder<BlanksMinigameElementControl>& type);

    void BeginShowMinigame() override;
    std::string GetWikiWords() const override;
    void StopMinigame() override;

    /// Resolves the words in the slots once every one holds a word.
    void Commit();
    /// The page's button commits the answer, and goes on once it is resolved.
    bool Continue(QuestionsPage& questionsPage) override;

    // What the words and slots tell the panel of a drag.
    /// False while another word is dragged or once the answer is committed.
    bool CanDrag() const;
    /// From the pool, or out of the slot given.
    void BeginDrag(BlanksTextButton& button, Vector2 position, Ref<BlanksPlaceholder> from = nullptr);
    void DragTo(Vector2 position);
    void Drop(Vector2 position);
    /// Once on that source, at a pitch drawn from the panel's range; nothing while sounds are muted.
    void PlayClip(ClipType clip, const Ref<AudioSource>& source);

    /// The slot under that screen point, if any.
    Ref<BlanksPlaceholder> PlaceholderAt(Vector2 position) const;
    /// The slot under the finger, where the slot being hovered counts as still where it was when the finger found it:
    /// the word it previews may widen it onto the next line, away from under the finger.
    Ref<BlanksPlaceholder> TargetAt(Vector2 position) const;
    void Hover(Ref<BlanksPlaceholder> placeholder);
    /// Every slot holds a word; true when there are none.
    bool IsPlaceholdersFilled() const;
    bool IsResolved() const { return isResolved; }

    const std::vector<Ref<BlanksTextButton>>& Buttons() const { return buttons; }
    const std::map<int, Ref<BlanksPlaceholder>>& IndexedPlaceholders() const { return indexedPlaceholders; }
    const Ref<BlanksTextButton>& SelectedButton() const { return selectedButton; }
    /// The slot that the dragged word hovers over, if any.
    const Ref<BlanksPlaceholder>& HoveredPlaceholder() const { return hovered; }
    bool CanPreview() const { return canPreview; }
    float ExpandedScale() const { return expandedScale; }
    float ScalingSpeed() const { return scalingSpeed; }
    float ReturnSpeed() const { return returnSpeed; }
    float ShakeDuration() const { return shakeDuration; }
    float ShakeStrength() const { return shakeStrength; }
    int ShakeVibrato() const { return shakeVibrato; }
    const Ref<RectTransform>& OverlayParent() const { return overlayParent; }
    const Ref<SceneObject>& ButtonOverlayTemplate() const { return buttonOverlayTemplate; }

private:
    void OnMinigameSet() override;
    void OnUnload() override;
    void OnUpdate() override;
    void EvaluateSentence();
    void CreateWord(const std::string& text);
    void CreatePlaceholder(int position, const std::string& text);
    void CreateAnswerButtons(const std::vector<std::string>& correctWords, const std::vector<std::string>& wrongWords);
    Routine ShowAndAnimateButtonButtons();
    void PlayClipWithRandomPitch(const std::shared_ptr<AudioClip>& clip, const Ref<AudioSource>& source, float volume);
    void FinishResolution();
    /// A resolution that ends early, or fails, still scores every slot once.
    void ScoreRemaining();

    float expandedScale = 1.15f;
    float scalingSpeed = 12;
    float returnSpeed = 18;
    float btnTweenInterval = 0.3f;
    float placeholderResolveInterval = 0.5f;
    float minPitch = 0.9f;
    float maxPitch = 1.1f;
    float shakeDuration = 0.8f;
    float shakeStrength = 22;
    int shakeVibrato = 6;
    Ref<SceneObject> wordTemplate;
    Ref<SceneObject> placeholderTemplate;
    Ref<SceneObject> buttonTemplate;
    Ref<SceneObject> buttonOverlayTemplate;
    Ref<RectTransform> headerParent;
    Ref<RectTransform> buttonsParent;
    Ref<RectTransform> overlayParent;
    Ref<SceneObject> hintText;
    std::shared_ptr<AudioClip> extractAudioClip;
    std::shared_ptr<AudioClip> insertAudioClip;
    std::shared_ptr<AudioClip> travelAudioClip;
    std::shared_ptr<AudioClip> previewAudioClip;

    std::shared_ptr<const BlanksMinigameElement> blanks;
    std::vector<Ref<BlanksTextButton>> buttons;
    std::map<int, Ref<BlanksPlaceholder>> indexedPlaceholders;
    Ref<BlanksTextButton> selectedButton;
    /// The slot the dragged word was taken from, if any.
    Ref<BlanksPlaceholder> dragSource;
    Ref<BlanksPlaceholder> hovered;
    Rect hoveredArea;
    /// Whether entering a slot while dragging shows the word there; not until a word taken out of a slot has left one.
    bool canPreview = false;
    float timeWithoutInteractable = 0;
    float gameStartTime = 0;
    bool isCommitted = false;
    bool isResolved = false;
    /// The sentence as committed, for the slots that a resolution cut short has not scored.
    BlanksPlaceholder::ScoreInformation committed;
};

}  // namespace Praxim
