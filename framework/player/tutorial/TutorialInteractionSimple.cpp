/*
 * Makes a scene object into a tutorial task that a click completes. The object hides itself on
 * creation, and the coordinator later asks it for a registration, which builds the task and wires
 * its handlers. Activation shows the object, the start enables its pointer component and tooltip,
 * and the click sets the flag that the task's test reads.
 */
#include "framework/player/tutorial/TutorialInteractionSimple.h"

#include "engine/core/Logger.h"
#include "engine/physics3d/Colliders.h"
#include "engine/scene/SceneObject.h"
#include "framework/scene/pointer/PointerInteractable.h"
#include "framework/styling/graphics/TooltipStem.h"
#include "framework/ui/world/BindUIElementToWorldObject.h"

namespace Praxim {

void TutorialInteractionSimple::Describe(TypeBuilder<TutorialInteractionSimple>& type) {
    type.Base<Component>()
        .Field("title", &TutorialInteractionSimple::title)
        .Field("instructions", &TutorialInteractionSimple::instructions)
        .Field("toolTipStem", &TutorialInteractionSimple::toolTipStem);
}

void TutorialInteractionSimple::OnCreated() {
    // Seen only once its task activates.
    Object().SetActive(false);
}

Ref<PointerInteractable> TutorialInteractionSimple::GetAssignInteractionListener() {
    pointerInteractionListener = GetComponent<PointerInteractable>();
    // The search includes inactive objects because OnCreated has already deactivated this one.
    if (!pointerInteractionListener)
        pointerInteractionListener = GetComponentInChildren<PointerInteractable>(Inactive::Include);
    if (!pointerInteractionListener && GetComponentInChildren<Collider>(Inactive::Include)) {
        pointerInteractionListener = Object().AddComponent<PointerInteractable>();
    }
    return pointerInteractionListener;
}

TutorialTaskRegistration TutorialInteractionSimple::TaskRegistration() {
    return {CreateTask(), TutorialPhase::AfterPostDefaultTasks, 0};
}

std::shared_ptr<UserTask> TutorialInteractionSimple::CreateTask() {
    const Ref<PointerInteractable> listener = GetAssignInteractionListener();
    // The null task travels on in the registration, and the coordinator leaves such a registration
    // out of its queue.
    if (!listener) {
        Logger::Warning("Missing pointer interaction listener", this);
        return nullptr;
    }
    // CreateTask may run again for a later start; a second subscription would handle one click
    // twice. The handler reads the task member, so the single subscription serves the newest task.
    if (!subscribed) listener->OnPointerClick().AddListener({this, &TutorialInteractionSimple::HandlePointerClick});
    subscribed = true;
    listener->SetEnabled(false);
    // With a required time of 0, one true test in a frame of non-zero length is enough.
    task = std::make_shared<UserTask>(title, instructions, UserTask::Test(this, [this] { return isComplete; }), 0.0f,
                                      false);
    task->ActivationHandler = Action(this, [this] { Object().SetActive(true); });
    task->StartHandler = Action(this, [this] {
        if (pointerInteractionListener) pointerInteractionListener->SetEnabled(true);
        if (!toolTipStem) return;
        if (const Ref<BindUIElementToWorldObject> binding = toolTipStem->GetComponent<BindUIElementToWorldObject>()) {
            // The target is set before the stem is enabled, so it does not come up pointing at an
            // old one.
            binding->SetTarget(Ref<SceneObject>(&Object()));
        }
        toolTipStem->SetEnabled(true);
    });
    return task;
}

void TutorialInteractionSimple::HandlePointerClick(const PointerData&) {
    // A click counts only after the task has activated and its instruction has shown.
    if (!task || !task->IsActivated() || !task->IsInstructionsShown()) return;
    Object().SetActive(false);
    isComplete = true;
    // Completes the task within the click instead of at the next frame. If the frame time is 0
    // here, the flag stays set and the coordinator's next tick completes it.
    task->Update();
}

}  // namespace Praxim
