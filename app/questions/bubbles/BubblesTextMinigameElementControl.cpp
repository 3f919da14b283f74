/*
 * Runs the text bubbles' intro and their row of verdict markers. BeginShowMinigame stretches the
 * text area over the play area once the panel is active, and meanwhile starts the text layout of
 * each bubble. A shared counter waits for those layouts and for the minimum intro time; when it
 * runs out, the bubbles are fitted, the text area is tweened back to its stored offset and the
 * panel counts as revealed. After that, each pick fills the first marker that is still open.
 */
#include "app/questions/bubbles/BubblesTextMinigameElementControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/questions/QuestionsPage.h"
#include "app/questions/bubbles/BubbleAnswerButtons.h"
#include "app/questions/bubbles/BubblesDynamicTextController.h"
#include "app/questions/bubbles/BubblesSolutionMarkers.h"
#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/layout/Layout.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"

namespace Praxim {

void BubblesTextMinigameElementControl::Describe(TypeBuilder<BubblesTextMinigameElementControl>& type) {
    type.Base<BubblesPanel>()
        .Field("textContainerRectTransform", &BubblesTextMinigameElementControl::textContainerRectTransform)
        .Field("playAreaRectTransform", &BubblesTextMinigameElementControl::playAreaRectTransform)
        .Field("solutionParent", &BubblesTextMinigameElementControl::solutionParent)
        .Field("solutionTemplate", &BubblesTextMinigameElementControl::solutionTemplate)
        .Field("revealDuration", &BubblesTextMinigameElementControl::revealDuration)
        .Field("revealEasing", &BubblesTextMinigameElementControl::revealEasing)
        .Field("minIntroDuration", &BubblesTextMinigameElementControl::minIntroDuration);
}

// An element that gives 0 falls back to the count of right answers: with three right answers, 2
// asks for two picks and 0 asks for three.
int BubblesTextMinigameElementControl::NumberOfRequired() const {
    if (Element() && Element()->NumCorrectRequired != 0) return Element()->NumCorrectRequired;
    return NumberOfCorrect();
}

void BubblesTextMinigameElementControl::OnMinigameSet() {
    BubblesPanel::OnMinigameSet();
    if (Element()) CreateSolutionMarkers(NumberOfRequired());
}

void BubblesTextMinigameElementControl::BeginShowMinigame() {
    BubblesPanel::BeginShowMinigame();
    ScaleTextContainerToFitScreen();
    PopulateText({this, &BubblesTextMinigameElementControl::ScaleTextContainerToFitTopBar});
}

void BubblesTextMinigameElementControl::PopulateText(Action onCompleted) {
    onPopulateTextCompleted = std::move(onCompleted);
    // One for the intro's own time, which ends it only with the layouts.
    populateTextCounter = 1;
    Execute::Delayed(minIntroDuration, {this, &BubblesTextMinigameElementControl::PopulateTextCompleted});
    for (const Ref<QuizButton>& button : Buttons()) {
        const auto bubble = button.As<BubbleTextAnswerButton>();
        // A bubble without a text controller would never report back, so it must not be counted.
        if (!bubble || !bubble->TextController()) continue;
        // Counted before Init, so that a layout which finishes at once is already included. Four
        // bubbles with controllers make 5 with the intro, and the fifth completion ends the wait.
        ++populateTextCounter;
        bubble->TextController()->Init(std::string(Strings::Trim(bubble->AnswerText())),
                                       {this, &BubblesTextMinigameElementControl::PopulateTextCompleted});
    }
}

void BubblesTextMinigameElementControl::PopulateTextCompleted() {
    if (--populateTextCounter > 0) return;
    // The callback is taken out before it runs, so a further completion finds nothing to call.
    if (const Action done = std::exchange(onPopulateTextCompleted, nullptr)) done();
}

void BubblesTextMinigameElementControl::ScaleTextContainerToFitScreen() {
    // The page shows a panel before its slide is on screen, and only then is it laid out.
    Execute::OnCondition({this, [this] { return Object().ActiveInHierarchy(); }},
                         {this, &BubblesTextMinigameElementControl::CoverPlayArea});
}

void BubblesTextMinigameElementControl::CoverPlayArea() {
    const Ref<QuestionsPage> page = GetComponentInParent<QuestionsPage>();
    if (!page) {
        Log::Write(this, "Unable to find QuestionsPage", LogKind::Error);
        return;
    }
    // Once the bubbles are uncovered, a cover that comes late would hide them again.
    if (!textContainerRectTransform || revealed) return;
    // The heights are read straight after this, so the layout has to be current.
    Layout::RebuildNow();
    using namespace RectTransformExtensions;
    const float progress = page->ProgressBar() ? GetHeight(*page->ProgressBar()) : 0;
    // What the text area lacks to fill the page under the progress bar. With a page of 1000, a bar
    // of 50 and a text area of 200 it is 750, and lowering the bottom edge by that makes the area
    // 950 high.
    const float below = GetHeight(page->GetRectTransform()) - (progress + GetHeight(*textContainerRectTransform));
    const Vector2 rest = textContainerOffsetMin.value_or(textContainerRectTransform->OffsetMin());
    textContainerOffsetMin = rest;
    textContainerRectTransform->SetOffsetMin({rest.x, rest.y - below});
}

void BubblesTextMinigameElementControl::ScaleTextContainerToFitTopBar() {
    // This waits until the texts are laid out, because they decide the size of the bubbles.
    FitBubblesToPlayArea();
    // With no text area, or one that was never lowered, there is nothing to draw back and the
    // bubbles can be popped at once.
    if (!textContainerRectTransform || !textContainerOffsetMin) return Revealed();
    Tweens::OffsetMin(*textContainerRectTransform, *textContainerOffsetMin, revealDuration)
        .SetEase(revealEasing)
        .OnComplete({this, &BubblesTextMinigameElementControl::Revealed});
}

void BubblesTextMinigameElementControl::CreateSolutionMarkers(int count) {
    if (!solutionParent || !solutionTemplate) return;
    for (const Ref<SceneObject>& child : solutionParent->Children()) {
        // Removed at once rather than later, so that GetNextSolutionMarker cannot come upon a
        // marker of the previous row.
        if (child) child->DestroyImmediate();
    }
    for (int i = 0; i < count; ++i) Instantiate(solutionTemplate)->SetParent(*solutionParent, Keep::LocalPlacement);
}

// Goes by the order of the children, so the markers fill in the order of the picks.
Ref<BubblesTextSolutionMarker> BubblesTextMinigameElementControl::GetNextSolutionMarker() const {
    if (!solutionParent) return nullptr;
    for (const Ref<SceneObject>& child : solutionParent->Children()) {
        const Ref<BubblesTextSolutionMarker> marker =
            child ? child->GetComponent<BubblesTextSolutionMarker>() : nullptr;
        if (marker && !marker->IsResolved()) return marker;
    }
    return nullptr;
}

void BubblesTextMinigameElementControl::SetNextSolutionMarkers(bool correct) {
    if (const Ref<BubblesTextSolutionMarker> marker = GetNextSolutionMarker()) {
        marker->Set(correct);
        return;
    }
    // Reached when there are more picks than markers, or when the row could not be built; the pick
    // itself is not affected.
    Log::Write(this, "No valid solution markers found", LogKind::Error);
}

}  // namespace Praxim
