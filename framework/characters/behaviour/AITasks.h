/*
 * Declares tasks that a state's sequence can hold, each a small class derived from AITask.
 * KernelDocument.cpp makes them by element name through a factory table and then calls Read, which
 * is how values from the document reach a task's fields. Running a task goes through the Enter,
 * Tick, Resume and Exit hooks, and a class overrides only those it needs, leaving the rest to
 * AITask. The factories pass no arguments, so each task must stay default constructible, and its
 * member initialisers are what remains when an element is missing.
 */
#pragma once

#include "engine/core/Math.h"
#include "framework/characters/behaviour/AIState.h"
#include "framework/characters/behaviour/PropertyBag.h"
#include "framework/dialog/events/DialogEvents.h"

namespace Praxim {

class NavigationNode;
class QueueNavigationNode;
class Character;
class DialogManager;
class Transform;

/// Distances of the behaviour engine, in scene units.
namespace AIConstants {
inline constexpr float NavigationShortestStoppingDistanceAllowed = 0.1f;
inline constexpr float NavigationStoppingDistance = 0.4f;
}  // namespace AIConstants

class AITaskAddTag final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string Tag;
};
class AITaskRemoveTag final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string Tag;
};
class AITaskCallback final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string Target, Method;
};
class AITaskFireEvent final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string EventName;
};
class AITaskFireGlobalEvent final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string EventName;
};
// Overrides Enter but not Tick, so the inherited Tick decides when it ends.
class AITaskIdle final : public AITask {
public:
    void Enter() override;
    void Read(KernelFields& fields) override;
    std::string IdleAnimation;
};
class AITaskManipulateProperty final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string Property, Operator, Value;
};
class AITaskModifyMindset final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string Mindset, Value;
};
class AITaskMoveToTarget final : public AITask {
public:
    void Enter() override;
    Status Tick() override;
    void Resume() override;
    void Read(KernelFields& fields) override;
    /// How long a precise arrival takes to slide the NPC onto the goal's spot, keeping its own height.
    static constexpr float PreciseArrivalSeconds = 0.1f;
    // Zero unless Read sets them, so zero is also what a document that leaves them out gives.
    float MinStopDistance = 0, MaxStopDistance = 0;
    bool Precise = false;

private:
    Vector3 Goal() const;
    // The members from here on belong to one task object. KernelDocument::Make builds new tasks
    // for each copy of a kernel, so two copies never share this progress.
    Ref<NavigationNode> currentNode;
    Vector3 currentTargetPosition{};
    Ref<Transform> currentTargetTransform;
    float stopDistance = 0;
    Vector3 followedPosition{};
};
class AITaskEnterQueueAtNode final : public AITask {
public:
    static constexpr float C_maxTimeToEnterQueueFromAnyDistance = 0.5f;
    void Enter() override;
    Status Tick() override;
    void Resume() override;
    void Read(KernelFields& fields) override;
    // Inside this class the member hides the class of the same name, so code here that means the
    // node type has to write Praxim::NavigationNode. The same holds for the other tasks with a
    // member of this name.
    std::string NavigationNode;

private:
    bool failedToFindNode = false;
    Ref<QueueNavigationNode> currentQueueNode;
    float lastUpdate = 0;
};
class AITaskExitQueueFromNode final : public AITask {
public:
    void Enter() override;
    void Read(KernelFields& fields) override;
    std::string NavigationNode;
};
class AITaskSendMessage final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string MessageName;
};
class AITaskSetActive final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    // A missing element leaves false, so a document has to state true explicitly.
    bool IsActive = false;
};
class AITaskSetNavigationTarget final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string NavigationNode;
    bool Align = false;
};
class AITaskSetProperty final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    // Stays Character when the document does not choose another kind of property.
    GamePropertyType PropertyType = GamePropertyType::Character;
    std::string Property, Value;
};
class AITaskStartEventTimer final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string EventName;
    float Time = 0;
};
class AITaskStopEventTimer final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string EventName;
};
// Has nothing to set and no Read of its own, so the call that the reader makes on every item lands
// in the inherited Read.
class AITaskStartLookAt final : public AITask {
public:
    Status Tick() override;
};
class AITaskStopLookAt final : public AITask {
public:
    Status Tick() override;
};
class AITaskStopOtherStates final : public AITask {
public:
    Status Tick() override;
};
class AITaskTODO final : public AITask {
public:
    void Enter() override;
    void Read(KernelFields& fields) override;
    std::string Message;
};
/// Waits on the agent's game clock, so that a paused game holds it.
class AITaskWait final : public AITask {
public:
    void Enter() override;
    Status Tick() override;
    void Read(KernelFields& fields) override;
    float WaitTime = 0, StartTime = 0, WaitTimeVariance = 0;

private:
    float drawn = 0;
};
class AITaskWaitForYield final : public AITask {
public:
    void Enter() override;
    Status Tick() override;
    void Read(KernelFields& fields) override;
    bool Yielded = false;
    float Timeout = 0, StartTime = 0;
};
class AITaskYield final : public AITask {
public:
    Status Tick() override;
};
class AITaskEnableDialog final : public AITask {
public:
    void Enter() override;
    void Read(KernelFields& fields) override;
    std::string DialogName;
};
class AITaskDisableDialog final : public AITask {
public:
    void Enter() override;
};
/// Starts or resumes the NPC's dialog and waits for its end; without a dialog manager in the scene, or with no dialog
/// for the NPC, it ends at once. It holds the player that the NPC attends to until it ends.
class AITaskStartDialog final : public AITask {
public:
    void Enter() override;
    Status Tick() override;
    void Exit() override;
    void Read(KernelFields& fields) override;
    bool PauseExistingDialog = false;

private:
    void OnEnd(DialogEvent::End& message);
    void OnPause(DialogEvent::Pause& message);
    // Takes the common base of the two messages above, so one test can serve both handlers.
    bool Concerns(const DialogEvent& message) const;
    // Const, so it cannot record progress in this task's own fields; that is left to the members
    // that are not const.
    bool StartOrResume(DialogManager& dialogs) const;
    Ref<Character> talkingCharacter;
    bool finishedConversation = false;
};

/// Tasks that only succeed: the animator tasks, which carry nothing to set.
class AITaskAccepted final : public AITask {
public:
    // The factory table registers this one class under both AITaskSetAnimatorBool and
    // AITaskSetAnimatorFloat, so documents that use either name are still accepted.
    void Read(KernelFields& fields) override;
};

}  // namespace Praxim
