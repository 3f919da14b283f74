#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/questions/panels/MediaQuestionPanel.h"
#include "engine/core/Math.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

class BlanksPlaceholder;
class BlanksTextButton;
class Button;
class RectTransform;
struct BlanksMinigameElement;

/// A fill-in-the-blanks question: a statement with empty slots above a pool of words, the missing ones and some
/// others. The learner drags words into the slots, and out again, and commits once every slot holds one. The slots are
/// then judged one after another, each its own score; the wrong ones spell their right word.
class BlanksMinigameElementControl final : public MediaQuestionPanel {
public:
    static void Describe(TypeBuilder<BlanksMinigameElementControl>& type);

    void BeginShowMinigame() override;
    std::string GetWikiWords() const override;
    void StopMinigame() override;

    /// Judges the words in the slots; run by the commit button.
    void Commit();

    // What the words and slots tell the panel of a drag.
    /// False while another word is dragged or once the answer is committed.
    bool CanDrag() const;
    void BeginDrag(BlanksTextButton& button, Vector2 position);
    void DragTo(Vector2 position);
    void Drop(Vector2 position);

    /// The slot under that screen point, if any.
    Ref<BlanksPlaceholder> PlaceholderAt(Vector2 position) const;
    /// Every slot holds a word; true when there are none.
    bool IsPlaceholdersFilled() const;
    bool IsResolved() const { return isResolved; }
    bool IsCommitted() const { return isCommitted; }

    const std::vector<Ref<BlanksTextButton>>& Buttons() const { return buttons; }
    const std::map<int, Ref<BlanksPlaceholder>>& IndexedPlaceholders() const { return indexedPlaceholders; }
    const Ref<BlanksTextButton>& SelectedButton() const { return selectedButton; }
    float ExpandedScale() const { return expandedScale; }
    float ReturnSpeed() const { return returnSpeed; }
    const Ref<RectTransform>& OverlayParent() const { return overlayParent; }
    const Ref<SceneObject>& ButtonOverlayTemplate() const { return buttonOverlayTemplate; }

private:
    void OnMinigameSet() override;
    void OnUnload() override;
    void EvaluateSentence();
    void CreateWord(const std::string& text);
    void CreatePlaceholder(int position, const std::string& text);
    void CreateAnswerButtons(const std::vector<std::string>& correctWords, const std::vector<std::string>& wrongWords);
    void ResolveNext();
    void FinishResolution();
    /// Publishes the points of the slots before that position that have none yet.
    void ScoreUpTo(int count);

    float expandedScale = 1.15f;
    float returnSpeed = 18;
    float placeholderResolveInterval = 0.5f;
    Ref<SceneObject> wordTemplate;
    Ref<SceneObject> placeholderTemplate;
    Ref<SceneObject> buttonTemplate;
    Ref<SceneObject> buttonOverlayTemplate;
    Ref<RectTransform> headerParent;
    Ref<RectTransform> buttonsParent;
    Ref<RectTransform> overlayParent;
    Ref<Button> answerButton;
    Ref<SceneObject> hintText;

    std::shared_ptr<const BlanksMinigameElement> blanks;
    std::vector<Ref<BlanksTextButton>> buttons;
    std::map<int, Ref<BlanksPlaceholder>> indexedPlaceholders;
    Ref<BlanksTextButton> selectedButton;
    /// The slot the dragged word was taken from, if any.
    Ref<BlanksPlaceholder> dragSource;
    Ref<BlanksPlaceholder> hovered;
    float gameStartTime = 0;
    bool isCommitted = false;
    bool isResolved = false;
    /// The next slot to judge, and the waits between them.
    int resolveIndex = 0;
    int scoredCount = 0;
    float resolveEndTime = 0;
    ExecutionHandle resolveTimer;
};

}  // namespace Praxim
