#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "framework/player/tutorial/TutorialCoordinator.h"
#include "framework/services/texts/LocalizedText.h"

namespace Praxim {

class PointerInteractable;
class TooltipStem;
struct PointerData;

/// A tutorial task that teaches clicking things: its object shows when the task activates, its tooltip points at it
/// once the instruction shows, and a click on it completes the task. It registers after the default tasks.
class TutorialInteractionSimple final : public Component, public ITutorialTaskRegistrant {
public:
    static void Describe(TypeBuilder<TutorialInteractionSimple>& type);

    /// A new task at each call; none, with a warning, for an object that cannot be clicked.
    TutorialTaskRegistration TaskRegistration() override;
    std::shared_ptr<UserTask> CreateTask();
    /// The pointer component of the object or below it; one is added where there is a collider to click.
    Ref<PointerInteractable> GetAssignInteractionListener();
    void HandlePointerClick(const PointerData& pointer);

    bool IsComplete() const { return isComplete; }
    const std::shared_ptr<UserTask>& Task() const { return task; }

    LocalizedText title{"interacting_with_objects"};
    LocalizedText instructions{"click_on_object_to_interact"};
    Ref<TooltipStem> toolTipStem;

private:
    void OnCreated() override;

    bool isComplete = false;
    Ref<PointerInteractable> pointerInteractionListener;
    std::shared_ptr<UserTask> task;
    bool subscribed = false;
};

}  // namespace Praxim
