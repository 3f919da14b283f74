/*
 * Shows one task instruction at a time on a card, fed by messages from the event bus. Each message
 * brings the event that takes the card down and a callback for its vanishing, and the view keeps
 * both while the card is up. Hide lets go of them, whether the task asked for it or a newer
 * message came.
 */
#include "framework/player/views/TaskInstructionView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/tutorial/TaskInstruction.h"
#include "framework/styling/graphics/TooltipStem.h"
#include "framework/ui/world/BindUIElementToWorldObject.h"

namespace Praxim {

void TaskInstructionView::Describe(TypeBuilder<TaskInstructionView>& type) {
    type.Base<Component>()
        .Field("card", &TaskInstructionView::card)
        .Field("titleText", &TaskInstructionView::titleText)
        .Field("bodyText", &TaskInstructionView::bodyText)
        .Field("stem", &TaskInstructionView::stem);
}

void TaskInstructionView::OnCreated() {
    if (card) card->SetActive(false);
    if (stem) stem->Object().SetActive(false);
    EventBus::Subscribe(this, &TaskInstructionView::Received);
}

// The task can hold its event longer than this view lives, so the listener has to go with the
// view.
void TaskInstructionView::OnDestroyed() {
    if (hideEvent) hideEvent->RemoveListener({this, &TaskInstructionView::HideRequested});
}

void TaskInstructionView::Received(TaskInstructionEventMessage& message) {
    // The old instruction ends while hideEvent and becameHidden still belong to it. Were they
    // overwritten first, its task would never hear that its message is gone.
    if (showing) Hide();
    hideEvent = message.OnHideMessageEvent;
    if (hideEvent) hideEvent->AddListener({this, &TaskInstructionView::HideRequested});
    becameHidden = message.OnMessageBecameHidden;
    if (titleText) titleText->SetText(message.Title.value_or(""));
    if (bodyText) bodyText->SetText(message.Body.value_or(""));
    if (card) card->SetActive(true);
    if (stem) {
        const bool pointing = message.UseTooltipArrow && message.WorldObject;
        stem->Object().SetActive(pointing);
        if (const Ref<BindUIElementToWorldObject> binding = stem->GetComponent<BindUIElementToWorldObject>()) {
            // Without an object or an arrow the target is cleared, so the stem does not stay bound
            // to the object of an earlier instruction.
            binding->SetTarget(pointing ? message.WorldObject : nullptr);
        }
    }
    // Set before the callback, so that a task raising its hide event from inside it finds the card
    // showing and gets it hidden.
    showing = true;
    if (message.OnMessageBecameVisible) message.OnMessageBecameVisible();
}

void TaskInstructionView::HideRequested() {
    if (showing) Hide();
}

void TaskInstructionView::Hide() {
    showing = false;
    if (hideEvent) hideEvent->RemoveListener({this, &TaskInstructionView::HideRequested});
    hideEvent = nullptr;
    if (card) card->SetActive(false);
    if (stem) stem->Object().SetActive(false);
    // The member is emptied before the call, so the callback runs once for each instruction.
    if (const Action hidden = std::exchange(becameHidden, nullptr)) hidden();
}

}  // namespace Praxim
