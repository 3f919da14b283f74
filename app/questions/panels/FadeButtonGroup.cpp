/*
 * Fades a set of buttons out, destroys their objects and reports the end through a timer that runs
 * apart from the tweens. Fade starts one sequence for each usable button and a timer of the same
 * length; ForceFade cancels the timer, kills the sequences and starts shorter ones.
 */
#include "app/questions/panels/FadeButtonGroup.h"

#include "app/questions/panels/QuizButton.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

std::shared_ptr<FadeButtonGroup> FadeButtonGroup::Fade(const std::vector<Ref<QuizButton>>& buttons) {
    auto group = std::make_shared<FadeButtonGroup>();
    for (const Ref<QuizButton>& button : buttons) {
        if (!button) continue;
        const Ref<CanvasGroup> canvasGroup = button->GetComponent<CanvasGroup>();
        // A button without a CanvasGroup is neither faded nor destroyed by the group.
        if (!canvasGroup) continue;
        const Ref<SceneObject> object = button->Object();
        const Sequence sequence =
            Tweens::NewSequence(canvasGroup).AppendInterval(1).Append(Tweens::Fade(*canvasGroup, 0, 0.5f));
        sequence.OnComplete({object, [object] { object->Destroy(); }});
        group->Buttons.emplace_back(canvasGroup, sequence);
    }
    // The 1.5 seconds are the pause of 1 and the fade of 0.5. The timer also runs when no button
    // was usable.
    group->CompleteAfter(1.5f);
    return group;
}

void FadeButtonGroup::ForceFade() {
    if (completeExecution) completeExecution->Cancel();
    for (const auto& [canvasGroup, sequence] : Buttons) {
        sequence.Kill();
        if (!canvasGroup) continue;
        const Ref<SceneObject> object = canvasGroup->Object();
        Tweens::Fade(*canvasGroup, 0, 0.3f).OnComplete({object, [object] { object->Destroy(); }});
    }
    CompleteAfter(0.3f);
}

void FadeButtonGroup::CompleteAfter(float seconds) {
    completeExecution = Execute::Delayed(seconds, {shared_from_this(), &FadeButtonGroup::Complete});
}

void FadeButtonGroup::Complete() {
    // Runs before the flag is set, so a listener that asks IsComplete during the first completion
    // still gets false.
    if (OnComplete) OnComplete();
    isComplete = true;
}

}  // namespace Praxim
