#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/questions/panels/QuestionPanel.h"
#include "engine/tween/Tween.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

class CanvasGroup;
class Image;
class QuickSwipeButton;
class RectTransform;
class Sprite;
struct CompetenceAnswer;
struct SwipeMinigameElement;

/// A quick swipe question: after a countdown, items enter one after another and travel across the screen, and the
/// learner drags each to the left or the right half before it arrives. Every item counts towards the percentage; the
/// right ones' time bonuses are summed and paid with the last item, which completes the question.
class QuickSwipeElementControl final : public QuestionPanel {
public:
    enum class Modes { Text, Image };

    /// The lowest alpha of a bucket hint.
    static constexpr float MinAlpha = 0.2f;
    /// Added to a zone's amount.
    static constexpr float AlphaPadding = 0.4f;

    static void Describe(TypeBuilder<QuickSwipeElementControl>& type);

    void BeginShowMinigame() override;
    std::string GetWikiWords() const override;

    /// Called by an item that the finger let go of.
    void OnButtonReleased(QuickSwipeButton& button);
    /// Called by an item that came to its destination.
    void OnButtonReachedDestination(QuickSwipeButton& button);

    /// How far into the left or the right zone a pointer at that x is, in screen pixels; 0 outside it.
    float LeftAmount(float x) const;
    float RightAmount(float x) const;
    float ScreenDividerPosition() const;

    bool IsCompleted() const { return alternativesLeft <= 0; }
    bool AllCorrect() const { return allCorrect; }
    const std::vector<std::string>& CorrectList() const { return correctList; }
    float TravelDuration() const { return travelDuration; }
    float EnterDuration() const { return enterDuration; }
    float FallRotationRange() const { return fallRotationRange; }
    float ScaleUpAmount() const { return scaleUpAmount; }
    float SelectAnimationDuration() const { return selectAnimationDuration; }
    float SnapSpeed() const { return snapSpeed; }
    const std::string& CountText() const { return countText; }
    const std::string& QuestionText() const { return questionText; }
    const std::string& LeftText() const { return leftText; }
    const std::string& RightText() const { return rightText; }
    bool ShowLeftText() const { return showLeftText; }
    bool ShowRightText() const { return showRightText; }
    /// None when the panel was given another kind of element.
    const std::shared_ptr<const SwipeMinigameElement>& Element() const { return element; }

    /// An item is being held.
    bool ItemSelected = false;

private:
    void OnMinigameSet() override;
    void OnUnload() override;
    void OnUpdate() override;
    /// The hints of either side in the language chosen now.
    void Reword() override;

    void ShowHint(int side, const std::shared_ptr<Sprite>& sprite);
    void DecrementCounter();
    void StartItems();
    void UpdateCounter();
    void CreateAnswer();
    void FitToLane(QuickSwipeButton& item) const;
    void Judge(QuickSwipeButton& button, bool correct);
    void CheckProgressionAndReport(QuickSwipeButton& button, bool correct);
    void FadeHintsToRest();

    float travelDuration = 15;
    float enterDuration = 0.3f;
    int startCounter = 3;
    float decrementCounterInterval = 1;
    Ref<SceneObject> centerContainer;
    Ref<RectTransform> buttonsContainer;
    float deadzone = 50;
    Ref<RectTransform> destination;
    float fallRotationRange = 20;
    Ref<SceneObject> imageButtonTemplate;
    Ref<CanvasGroup> leftCanvasGroup;
    Ref<CanvasGroup> rightCanvasGroup;
    Ref<SceneObject> positiveParticleSystem;
    Ref<Praxim::Image> leftImage;
    Ref<Praxim::Image> rightImage;
    float scaleUpAmount = 0.5f;
    float selectAnimationDuration = 0.5f;
    float snapSpeed = 0.5f;
    Ref<RectTransform> spawnPoint;
    Ref<RectTransform> inPlayPoint;
    Ref<SceneObject> textButtonTemplate;

    Modes mode = Modes::Text;
    bool allCorrect = true;
    int actualCounter = 0;
    float alternativesLeft = 0;
    float spawnInterval = 0;
    std::vector<std::shared_ptr<CompetenceAnswer>> answers;
    std::vector<std::string> correctList;
    int accumulatedTimeBonus = 0;
    Tween leftFadeTween;
    Tween rightFadeTween;
    ExecutionHandle nextAnswerExecution;
    std::optional<float> firstAnswerStartTime;
    StringObservable countText{this, "CountText"};
    StringObservable leftText{this, "LeftText"};
    StringObservable rightText{this, "RightText"};
    BoolObservable showLeftText{this, "ShowLeftText"};
    BoolObservable showRightText{this, "ShowRightText"};
    StringObservable questionText{this, "QuestionText"};
    std::shared_ptr<const SwipeMinigameElement> element;
};

}  // namespace Praxim
