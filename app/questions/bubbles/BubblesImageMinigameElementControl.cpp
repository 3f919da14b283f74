/*
 * Gives each picture bubble the parent for its marker as the bubble is created, clears the old
 * markers when a new question is set, and fits the bubbles to the play area when the question is
 * shown.
 */
#include "app/questions/bubbles/BubblesImageMinigameElementControl.h"

#include "app/questions/bubbles/BubbleAnswerButtons.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"

namespace Praxim {

void BubblesImageMinigameElementControl::Describe(TypeBuilder<BubblesImageMinigameElementControl>& type) {
    type.Base<BubblesPanel>()
        .Field("solutionMarksersParent", &BubblesImageMinigameElementControl::solutionMarksersParent)
        .Field("spawnPoint", &BubblesImageMinigameElementControl::spawnPoint);
}

void BubblesImageMinigameElementControl::BeginShowMinigame() {
    BubblesPanel::BeginShowMinigame();
    // Fitting adds up the areas of the bubbles, so they have to exist by now; with none, the scale
    // is left as it is.
    FitBubblesToPlayArea();
}

void BubblesImageMinigameElementControl::ClearLeftovers() {
    if (!solutionMarksersParent) return;
    for (const Ref<SceneObject>& child : solutionMarksersParent->Children()) {
        if (child) child->DestroyImmediate();
    }
}

void BubblesImageMinigameElementControl::OnBubbleCreated(QuizBubblesButton& bubble) {
    // Markers thus appear in the order that the pictures arrive.
    if (auto* picture = dynamic_cast<BubbleImageAnswerButton*>(&bubble))
        picture->RequestPicture(solutionMarksersParent);
}

}  // namespace Praxim
