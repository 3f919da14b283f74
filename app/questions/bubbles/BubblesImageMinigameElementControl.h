#pragma once

#include "app/questions/bubbles/BubblesPanel.h"

namespace Praxim {

/// Bubbles with the answers' pictures. Each right picture has a marker, which shows it once it is popped; the question
/// asks for every right answer.
class BubblesImageMinigameElementControl final : public BubblesPanel {
public:
    static void Describe(TypeBuilder<BubblesImageMinigameElementControl>& type);

    /// Where the bubbles would not fit, their world is scaled down as they are shown.
    void BeginShowMinigame() override;

private:
    void OnBubbleCreated(QuizBubblesButton& bubble) override;
    void ClearLeftovers() override;
    Ref<RectTransform> SpawnArea() const override { return spawnPoint; }

    Ref<SceneObject> solutionMarksersParent;
    Ref<RectTransform> spawnPoint;
};

}  // namespace Praxim
