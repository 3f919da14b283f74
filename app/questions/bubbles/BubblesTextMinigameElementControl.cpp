#include "app/questions/bubbles/BubblesTextMinigameElementControl.h"

#include "app/questions/bubbles/BubblesSolutionMarkers.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/model/MinigameElements.h"

namespace Praxim {

void BubblesTextMinigameElementControl::Describe(TypeBuilder<BubblesTextMinigameElementControl>& type) {
    type.Base<BubblesPanel>()
        .Field("playAreaRectTransform", &BubblesTextMinigameElementControl::playAreaRectTransform)
        .Field("solutionParent", &BubblesTextMinigameElementControl::solutionParent)
        .Field("solutionTemplate", &BubblesTextMinigameElementControl::solutionTemplate);
}

int BubblesTextMinigameElementControl::NumberOfRequired() const {
    if (Element() && Element()->NumCorrectRequired != 0) return Element()->NumCorrectRequired;
    return NumberOfCorrect();
}

void BubblesTextMinigameElementControl::OnMinigameSet() {
    BubblesPanel::OnMinigameSet();
    if (Element()) CreateSolutionMarkers(NumberOfRequired());
}

void BubblesTextMinigameElementControl::CreateSolutionMarkers(int count) {
    if (!solutionParent || !solutionTemplate) return;
    for (const Ref<SceneObject>& child : solutionParent->Children()) {
        if (child) child->DestroyImmediate();
    }
    for (int i = 0; i < count; ++i) Instantiate(solutionTemplate)->SetParent(*solutionParent, Keep::LocalPlacement);
}

void BubblesTextMinigameElementControl::SetNextSolutionMarkers(bool correct) {
    if (solutionParent) {
        for (const Ref<SceneObject>& child : solutionParent->Children()) {
            const Ref<BubblesTextSolutionMarker> marker =
                child ? child->GetComponent<BubblesTextSolutionMarker>() : nullptr;
            if (marker && !marker->IsResolved()) {
                marker->Set(correct);
                return;
            }
        }
    }
    Log::Write(this, "No valid solution markers found", LogKind::Error);
}

}  // namespace Praxim
