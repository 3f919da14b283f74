#pragma once

#include "app/questions/bubbles/BubblesPanel.h"
#include "engine/tween/Ease.h"

namespace Praxim {

class BubblesTextSolutionMarker;

/// Bubbles with the answers' texts, and a row of markers that fill with the verdict of each pick. It asks for the
/// element's number of required picks, or else for every right answer.
///
/// It opens with the question alone: its text area reaches down over the bubbles while each bubble lays out its text,
/// and draws back up once every layout is done and the question has been read for a moment.
class BubblesTextMinigameElementControl final : public BubblesPanel {
public:
    static void Describe(TypeBuilder<BubblesTextMinigameElementControl>& type);

    int NumberOfRequired() const override;
    void BeginShowMinigame() override;

    void CreateSolutionMarkers(int count);
    /// Gives the first marker still open the pick's verdict.
    void SetNextSolutionMarkers(bool correct);
    /// The first marker still open, if any.
    Ref<BubblesTextSolutionMarker> GetNextSolutionMarker() const;

    /// Lays out every bubble's text, and runs `onCompleted` once all are done and the intro has lasted long enough.
    void PopulateText(Action onCompleted);
    void PopulateTextCompleted();
    /// The text area covers the page below the progress bar.
    void ScaleTextContainerToFitScreen();
    /// The text area draws back up to its own size, uncovering the bubbles.
    void ScaleTextContainerToFitTopBar();
    /// Whether the bubbles are uncovered and can be popped.
    bool IsRevealed() const { return revealed; }

private:
    void OnMinigameSet() override;
    void OnPicked(bool correct) override { SetNextSolutionMarkers(correct); }
    Ref<RectTransform> SpawnArea() const override { return playAreaRectTransform; }
    void Revealed() { revealed = true; }
    void CoverPlayArea();

    Ref<RectTransform> textContainerRectTransform;
    Ref<RectTransform> playAreaRectTransform;
    Ref<SceneObject> solutionParent;
    Ref<SceneObject> solutionTemplate;
    float revealDuration = 0.5f;
    Ease revealEasing = Ease::Linear;
    float minIntroDuration = 2;
    int populateTextCounter = 0;
    Action onPopulateTextCompleted;
    /// Where the text area rests, to which it returns.
    std::optional<Vector2> textContainerOffsetMin;
    bool revealed = false;
};

}  // namespace Praxim
