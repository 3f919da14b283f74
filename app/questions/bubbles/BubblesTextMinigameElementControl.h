#pragma once

#include "app/questions/bubbles/BubblesPanel.h"

namespace Praxim {

/// Bubbles with the answers' texts, and a row of markers that fill with the verdict of each pick. It asks for the
/// element's number of required picks, or else for every right answer.
class BubblesTextMinigameElementControl final : public BubblesPanel {
public:
    static void Describe(TypeBuilder<BubblesTextMinigameElementControl>& type);

    int NumberOfRequired() const override;

    void CreateSolutionMarkers(int count);
    /// Gives the first marker still open the pick's verdict.
    void SetNextSolutionMarkers(bool correct);

private:
    void OnMinigameSet() override;
    void OnPicked(bool correct) override { SetNextSolutionMarkers(correct); }
    Ref<RectTransform> SpawnArea() const override { return playAreaRectTransform; }

    Ref<RectTransform> playAreaRectTransform;
    Ref<SceneObject> solutionParent;
    Ref<SceneObject> solutionTemplate;
};

}  // namespace Praxim
