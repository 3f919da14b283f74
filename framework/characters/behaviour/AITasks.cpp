/*
 * Carries out the tasks that a state's sequence is made of, all acting on the agent they were
 * given. Most do their work in one Tick and report Success; moving, queueing, waiting and talking
 * keep state from Enter on and report InProgress until they are done. The movement tasks share the
 * agent's current navigation target: one task chooses it and another travels to it. A Failed
 * result sends the owning state to its Failure exit, so tasks that merely find nothing to do tend
 * to report Success instead.
 */
#include "framework/characters/behaviour/AITasks.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/AIConditions.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/KernelFields.h"
#include "framework/characters/behaviour/NpcEvent.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/characters/model/Mindsets.h"
#include "framework/characters/navigation/NavigationNode.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/dialog/runtime/NodeFrames.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/control/PlayerControl.h"
#include "framework/scene/cursor/MouseCursor.h"

namespace Praxim {
namespace {

// One generator, built on first use, serves all the draws in this file.
Random& Draw() {
    static Random random;
    return random;
}

// Distance on the ground plane, leaving height out: (0, 0, 0) and (3, 10, 4) are 5 apart.
float Flat(Vector3 a, Vector3 b) {
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

// A missing scope means Character, and the names are matched with their case. Fail must not
// return, as no value follows it.
GamePropertyType ReadScope(KernelFields& fields) {
    std::string type;
    fields.Text("PropertyType", type);
    if (type.empty() || type == "Character") return GamePropertyType::Character;
    if (type == "Player") return GamePropertyType::Player;
    if (type == "Game") return GamePropertyType::Game;
    fields.Fail("unknown PropertyType '" + type + "'");
}

}  // namespace

Status AITaskAddTag::Tick() {
    // An agent without a character is passed over and the sequence still goes on.
    if (const Ref<Character> character = Agent->GetCharacter()) character->AddTag(Tag);
    return Status::Success;
}
void AITaskAddTag::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("Tag", Tag);
}

Status AITaskRemoveTag::Tick() {
    if (const Ref<Character> character = Agent->GetCharacter()) character->RemoveTag(Tag);
    return Status::Success;
}
void AITaskRemoveTag::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("Tag", Tag);
}

Status AITaskCallback::Tick() {
    if (Method.empty() || Target.empty()) return Status::Failed;
    // "NPC" stays within the agent's object and its descendants, while "Storyline" and "Global"
    // both publish the same message on the bus. Any other target does nothing and still succeeds;
    // just an empty Method or Target fails.
    if (Target == "NPC") {
        SendMessage(Agent->Object(), Method, {}, MessageReach::Descendants);
    } else if (Target == "Storyline" || Target == "Global") {
        if (Target == "Storyline") Logger::Warning("Using deprecated callback type: " + Target);
        EventBus::Publish<AITaskCallbackEventMessage>(Method, Agent);
    }
    return Status::Success;
}
void AITaskCallback::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("Target", Target);
    fields.Text("Method", Method);
}

Status AITaskFireEvent::Tick() {
    // State exits that listen for this name react through the agent, so the event can cause a
    // transition although the task itself reports plain Success.
    Agent->FireEvent(EventName);
    return Status::Success;
}
void AITaskFireEvent::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("EventName", EventName);
}

Status AITaskFireGlobalEvent::Tick() {
    AIAgent::FireGlobalEventStatic(EventName);
    return Status::Success;
}
void AITaskFireGlobalEvent::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("EventName", EventName);
}

void AITaskIdle::Enter() {
    Agent->StopMoving();
}
void AITaskIdle::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("IdleAnimation", IdleAnimation);
}

Status AITaskManipulateProperty::Tick() {
    PropertyBag& bag = Agent->Properties();
    // The value decides the meaning of the operator. "+" takes a number or a text, while "-", "*"
    // and "/" need a number and otherwise leave the property alone. A property of 10 with "*" and
    // "3" becomes 30.
    const std::optional<float> v = ReadInvariantFloat(Value);
    if (Operator == "+") {
        if (v) {
            bag.ModifyProperty(Property, *v);
        } else {
            bag.ModifyProperty(Property, std::string_view(Value));
        }
    } else if (Operator == "-") {
        if (v) bag.ModifyProperty(Property, -*v);
    } else if ((Operator == "*" || Operator == "/") && v) {
        const float result = Operator == "*" ? bag.GetFloat(Property) * *v : bag.GetFloat(Property) / *v;
        // Scaling has no modify call of its own, so the result is computed here, stored, and then
        // announced with Notify.
        bag.SetProperty(Property, result);
        bag.Notify(Property, result);
    }
    return Status::Success;
}
void AITaskManipulateProperty::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("Property", Property);
    fields.Text("Operator", Operator);
    fields.Text("Value", Value);
}

Status AITaskModifyMindset::Tick() {
    std::string tag;
    // "Up" in any case raises the mood; kernels have been written both ways.
    if (Mindset == "Mood") tag = Strings::ToLowerAscii(Value) == "up" ? NPCTags::MOOD_UP : NPCTags::MOOD_DOWN;
    if (const Ref<Character> character = Agent->GetCharacter())
        if (const Ref<Mindsets> moods = character->GetMindsets()) moods->ProcessDialogTag(tag);
    return Status::Success;
}
void AITaskModifyMindset::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("Mindset", Mindset);
    fields.Text("Value", Value);
}

// Copies the agent's current target, because a sub-state may choose another while this task is
// held; Resume puts the copy back.
void AITaskMoveToTarget::Enter() {
    currentNode = Agent->CurrentNavigationNode;
    currentTargetPosition = Agent->CurrentNavigationVector;
    currentTargetTransform = Agent->CurrentNavigationTransform;
    stopDistance = Draw().Range(MinStopDistance, MaxStopDistance);
    followedPosition = currentTargetTransform ? currentTargetTransform->Position() : Vector3();
    const Ref<NavMeshAgent> mesh = Agent->GetComponent<NavMeshAgent>();
    // The mesh agent halts at its own stopping distance, so a shorter one here might not be
    // reached and the task would not end. A draw of 0.7 with a mesh distance of 1.0 becomes 1.05.
    // Without a mesh agent a fixed minimum applies.
    stopDistance = std::max(
        stopDistance, mesh ? mesh->StoppingDistance() + 0.05f : AIConstants::NavigationShortestStoppingDistanceAllowed);
    Agent->MoveToNavigationTarget();
}

// A transform takes precedence and is read anew on each call, so the goal moves with it; the
// stored position serves when there is none.
Vector3 AITaskMoveToTarget::Goal() const {
    return currentTargetTransform ? currentTargetTransform->Position() : currentTargetPosition;
}

Status AITaskMoveToTarget::Tick() {
    // An NPC sent to the player follows the player while the player walks.
    if (currentTargetTransform) {
        const Ref<Player> player = Player::Instance();
        if (player && currentTargetTransform == &player->GetTransform()) {
            const Vector3 at = player->GetTransform().Position();
            // A new move is ordered only when the player's position has changed, so a player who
            // stands still costs no new orders.
            if (at != followedPosition) Agent->MoveToNavigationTarget();
            followedPosition = at;
        }
    }
    // Height is ignored, so a goal set above or below the agent's pivot can still be reached.
    if (Flat(Agent->GetTransform().Position(), Goal()) > stopDistance) return Status::InProgress;
    // Arrival is recorded on the node only here, so a move that is broken off leaves the node's
    // count and agents untouched.
    if (currentNode) {
        ++currentNode->CollisionCount;
        currentNode->AddAgent(*Agent);
    }
    if (Precise && Agent->GetComponent<NavMeshAgent>()) {
        const Vector3 goal = Goal();
        Transform& transform = Agent->GetTransform();
        // The agent slides onto the exact x and z of the goal but keeps its own height. Success is
        // reported at once, so the next task may begin while the slide is still running.
        Tweens::Move(transform, {goal.x, transform.Position().y, goal.z}, PreciseArrivalSeconds);
    }
    return Status::Success;
}

// All three target fields go back before the move is ordered, as a sub-state may have changed
// them. The stop distance drawn in Enter is kept.
void AITaskMoveToTarget::Resume() {
    Agent->CurrentNavigationNode = currentNode;
    Agent->CurrentNavigationVector = currentTargetPosition;
    Agent->CurrentNavigationTransform = currentTargetTransform;
    Agent->MoveToNavigationTarget();
}

void AITaskMoveToTarget::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Float("MinStopDistance", MinStopDistance);
    fields.Float("MaxStopDistance", MaxStopDistance);
    fields.Bool("Precise", Precise);
}

void AITaskEnterQueueAtNode::Enter() {
    // Each entry looks for the node again: it may have come since.
    failedToFindNode = false;
    currentQueueNode = nullptr;
    if (Agent->SetNavigationTarget(NavigationNode, false)) {
        // A node of that name that is not a queue counts as not found.
        if (auto* queue = dynamic_cast<QueueNavigationNode*>(Agent->CurrentNavigationNode.Get())) {
            currentQueueNode = queue;
            // The agent leaves any place it already holds in this queue before asking for the next
            // position.
            queue->RemoveAgent(*Agent);
            Agent->SetNavigationTarget(queue->GetNextQueuePositionFor(*Agent));
            Agent->MoveToNavigationTarget();
            EventBus::Publish<NpcEvent::QueueEntered>(Agent->GetCharacter(), currentQueueNode);
            // Makes the first check due without a wait: with C for the constant, now + C > C holds
            // for any game time above zero.
            lastUpdate = -C_maxTimeToEnterQueueFromAnyDistance;
            return;
        }
    }
    // Enter has no result to return, so the failure is kept for Tick to report.
    failedToFindNode = true;
}

Status AITaskEnterQueueAtNode::Tick() {
    if (failedToFindNode) {
        Logger::Warning("EnterQueueAtNode failed because node does not exist: " + NavigationNode, Agent.Get());
        return Status::Failed;
    }
    const float now = Agent->GameTime();
    // The queue position is looked up at intervals, not on every tick, and between them the task
    // just stays in progress.
    if (now - lastUpdate > C_maxTimeToEnterQueueFromAnyDistance) {
        QueueNavigationNode& node = *currentQueueNode;
        Vector3 q = node.GetNextQueuePositionFor(*Agent);
        // Taking the agent's own height turns the distance below into one along the ground.
        q.y = Agent->GetTransform().Position().y;
        lastUpdate = now;
        if (glm::distance(Agent->GetTransform().Position(), q) < 0.4f) {
            node.AddAgent(*Agent);
            Agent->StopMoving();
            const Vector3 a = Agent->GetTransform().EulerAngles();
            const Vector3 b = node.GetTransform().EulerAngles();
            // Standing in line is not enough to finish. The node must confirm the position as its
            // last one and the agent must be turned nearly like the node; otherwise the same check
            // comes round again at the next interval.
            if (node.PosMatchesLastPos(q) && glm::distance(a, b) < 3) {
                // AITaskExitQueueFromNode clears this mark again when the same agent leaves.
                node.AgentInFront = Agent;
                return Status::Success;
            }
        } else {
            const Vector3 at = {q.x, node.GetTransform().Position().y, q.z};
            // Local (0, 0, 1) in world space is the node's forward direction, which the agent is
            // to face on arrival.
            Agent->SetNavigationTargetAndDir(at, node.GetTransform().TransformVector({0, 0, 1}));
            Agent->MoveToNavigationTarget();
        }
    }
    return Status::InProgress;
}

// Orders the move alone; the next check in Tick works out the queue position afresh.
void AITaskEnterQueueAtNode::Resume() {
    Agent->MoveToNavigationTarget();
}

void AITaskEnterQueueAtNode::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("NavigationNode", NavigationNode);
}

void AITaskExitQueueFromNode::Enter() {
    // Looking the node up by name also makes it the agent's current navigation target, which a
    // later move would use.
    if (!Agent->SetNavigationTarget(NavigationNode, false)) {
        Logger::Warning("AITaskExitQueueFromNode: Failed to find node", &Agent->Object());
        return;
    }
    if (auto* queue = dynamic_cast<QueueNavigationNode*>(Agent->CurrentNavigationNode.Get())) {
        queue->RemoveAgent(*Agent);
        // Only the agent marked as the front one clears the mark, so leaving from further back
        // does not disturb it.
        if (queue->AgentInFront == Agent) queue->AgentInFront = nullptr;
        EventBus::Publish<NpcEvent::QueueExited>(Agent->GetCharacter(), Ref<QueueNavigationNode>(queue));
    }
}
void AITaskExitQueueFromNode::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("NavigationNode", NavigationNode);
}

Status AITaskSendMessage::Tick() {
    if (MessageName == "Eye Contact") {
        EventBus::Publish<NpcEvent::EyeContact>(Agent->GetCharacter());
    } else if (MessageName == "Exit") {
        EventBus::Publish<NpcEvent::AiNavigationExit>(Agent->GetCharacter());
    } else {
        // An unknown message is logged and the sequence continues, since the task still succeeds.
        Logger::Warning("Unhandled SendMessage: " + MessageName, Agent.Get());
    }
    return Status::Success;
}
void AITaskSendMessage::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("MessageName", MessageName);
}

Status AITaskSetActive::Tick() {
    Agent->Object().SetActive(IsActive);
    return Status::Success;
}
void AITaskSetActive::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Bool("IsActive", IsActive);
}

Status AITaskSetNavigationTarget::Tick() {
    // This chooses the target without moving; AITaskMoveToTarget picks it up from the agent. A
    // node that cannot be set fails the task.
    return Agent->SetNavigationTarget(NavigationNode, Align) ? Status::Success : Status::Failed;
}
void AITaskSetNavigationTarget::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("NavigationNode", NavigationNode);
    fields.Bool("Align", Align);
}

Status AITaskSetProperty::Tick() {
    const std::string lower = Strings::ToLowerAscii(Value);
    // The text's form decides the stored type, tried in this order: "True" is stored as a bool,
    // "2.5" as a float and "red" as text. "1" therefore becomes a number, not a bool.
    if (lower == "true" || lower == "false") {
        Agent->SetProperty(PropertyType, Property, lower == "true");
    } else if (const std::optional<float> number = ReadInvariantFloat(Value)) {
        Agent->SetProperty(PropertyType, Property, *number);
    } else {
        Agent->SetProperty(PropertyType, Property, Value);
    }
    return Status::Success;
}
void AITaskSetProperty::Read(KernelFields& fields) {
    AITask::Read(fields);
    PropertyType = ReadScope(fields);
    fields.Text("Property", Property);
    fields.Text("Value", Value);
}

Status AITaskStartEventTimer::Tick() {
    // The timer is handed to the agent and the sequence goes on at once. AITaskStopEventTimer
    // addresses it by the same event name.
    Agent->StartEventTimer(EventName, Time);
    return Status::Success;
}
void AITaskStartEventTimer::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("EventName", EventName);
    fields.Float("Time", Time);
}

Status AITaskStopEventTimer::Tick() {
    Agent->StopEventTimer(EventName);
    return Status::Success;
}
void AITaskStopEventTimer::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("EventName", EventName);
}

Status AITaskStartLookAt::Tick() {
    Agent->StartLookAt("player");
    return Status::Success;
}

Status AITaskStopLookAt::Tick() {
    Agent->StopLookAt();
    return Status::Success;
}

Status AITaskStopOtherStates::Tick() {
    // OwnerState is null until the kernel has been resolved, and the task then does nothing.
    if (OwnerState) Agent->StopOtherStates(*OwnerState);
    return Status::Success;
}

void AITaskTODO::Enter() {
    Logger::Info("TODO: " + Message);
}
void AITaskTODO::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("Message", Message);
}

void AITaskWait::Enter() {
    // Overwrites whatever StartTime the document gave, so the wait counts from this entry.
    StartTime = Agent->GameTime();
    // Each entry draws round the document's time, not round the previous draw.
    drawn = WaitTime;
    if (WaitTimeVariance > 0) {
        // A WaitTime of 2 with a variance of 0.5 draws from 1.5 to 2.5. With a WaitTime of 0 and a
        // variance of 3 the range is 0.1 to 3, which keeps the draw off 0, the value for an
        // endless wait. A variance above the WaitTime can draw below zero, so a draw of -1.5 waits
        // 1.5.
        const float low = WaitTime <= 0 ? WaitTime + 0.1f : WaitTime - WaitTimeVariance;
        drawn = std::abs(Draw().Range(low, WaitTime + WaitTimeVariance));
    }
}
Status AITaskWait::Tick() {
    // Zero means waiting without end: the state then has to leave by an event or another
    // transition.
    if (drawn == 0) return Status::InProgress;
    return Agent->GameTime() - StartTime >= drawn ? Status::Success : Status::InProgress;
}
void AITaskWait::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Float("WaitTime", WaitTime);
    fields.Float("StartTime", StartTime);
    fields.Float("WaitTimeVariance", WaitTimeVariance);
}

void AITaskWaitForYield::Enter() {
    // A yield from an earlier entry must not end this wait. AIState::Tick sets the flag when a
    // sub-state yields.
    Yielded = false;
    StartTime = Agent->GameTime();
}
Status AITaskWaitForYield::Tick() {
    // A Timeout of zero or less sets no limit. With a Timeout of 5, a wait entered at 12 ends at
    // 17 at the latest tick-wise, or sooner on a yield.
    if (Yielded || (Timeout > 0 && Agent->GameTime() - StartTime >= Timeout)) return Status::Success;
    return Status::InProgress;
}
void AITaskWaitForYield::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Bool("Yielded", Yielded);
    fields.Float("Timeout", Timeout);
    fields.Float("StartTime", StartTime);
}

Status AITaskYield::Tick() {
    // Takes effect in an AIEventState, which keeps a flag for its parent to read; the base state's
    // Yield is empty.
    if (OwnerState) OwnerState->Yield();
    return Status::Success;
}

void AITaskEnableDialog::Enter() {
    Agent->EnableDialog(DialogName);
}
void AITaskEnableDialog::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("DialogName", DialogName);
}

void AITaskDisableDialog::Enter() {
    Agent->DisableDialog();
}

void AITaskStartDialog::Enter() {
    MouseCursor::ResetCursor();
    finishedConversation = false;
    Agent->LockToCurrentPlayer(true);
    DialogManager* dialogs = DialogManager::Exists() ? &DialogManager::Instance() : nullptr;
    // The running dialog is paused before this task subscribes, so a Pause message sent during
    // that call does not reach it.
    if (PauseExistingDialog && dialogs && dialogs->IsInDialog()) dialogs->PauseDialog();
    EventBus::Subscribe(this, &AITaskStartDialog::OnEnd);
    EventBus::Subscribe(this, &AITaskStartDialog::OnPause);
    // Set before the dialog starts, because Concerns compares incoming messages with this
    // character; the subscriptions also come first so that an end during the start is heard.
    talkingCharacter = Agent->GetCharacter();
    // If no dialog could be started, no end would be announced for it, so the task counts as
    // finished and succeeds on its next tick.
    if (!dialogs || !StartOrResume(*dialogs)) finishedConversation = true;
}

// False means that no conversation began, either because the character takes no part in dialogs or
// because the selector found none to start.
bool AITaskStartDialog::StartOrResume(DialogManager& dialogs) const {
    const Ref<DialogCharacter> talker = CharacterInDialog::Of(talkingCharacter);
    if (!talker) return false;
    // A dialog that was paused goes on where it stopped: the parser resumes the frame that its first character holds.
    if (talker->CurrentDialogFrame) return dialogs.StartDialog(talker->CurrentDialogFrame->Branch);
    return dialogs.Selector().SelectDialogFor(talker.Get());
}

Status AITaskStartDialog::Tick() {
    return finishedConversation ? Status::Success : Status::InProgress;
}

// The bus delivers the dialogs of other characters too, so both handlers filter their messages
// through this check.
bool AITaskStartDialog::Concerns(const DialogEvent& message) const {
    const auto* event = dynamic_cast<const DialogEvent::DialogCharacterEvent*>(&message);
    if (!event || !talkingCharacter) return false;
    // The character itself, not one of the same name; an end told without a current NPC ends the dialog of every
    // character taking part.
    const Ref<DialogCharacter> talking = CharacterInDialog::Of(talkingCharacter);
    if (event->CurrentNpc) return event->CurrentNpc == talking;
    return event->ParticipantNpcs &&
           std::ranges::any_of(*event->ParticipantNpcs, [&](const Ref<DialogCharacter>& c) { return c == talking; });
}

void AITaskStartDialog::OnEnd(DialogEvent::End& message) {
    const auto* current = dynamic_cast<const Component*>(message.CurrentNpc.Get());
    Logger::Info(fmt::format("DIALOG END HANDLER in AITaskStartDIalog {} {}",
                             current ? current->Object().Name() : std::string("null"),
                             talkingCharacter ? talkingCharacter->Object().Name() : std::string("null")));
    if (!Concerns(message)) return;
    Logger::Info("Actually Finish Conversation");
    // The handler just sets the flag; the sequence moves on when Tick next reads it.
    finishedConversation = true;
}

void AITaskStartDialog::OnPause(DialogEvent::Pause& message) {
    // A pause does not finish the task. It fires an agent event by which an AIStateExitEvent can
    // leave the state, and the held dialog frame lets a later start resume the talk.
    if (Concerns(message)) Agent->FireEvent("PauseDialog");
}

// Undoes what the conversation set up: the lock on the player, the talking marks and the
// subscriptions. Without the last step the handlers would stay registered and the next Enter would
// subscribe them again.
void AITaskStartDialog::Exit() {
    MouseCursor::ResetCursor();
    Agent->LockToCurrentPlayer(false);
    if (talkingCharacter) talkingCharacter->RemoveTag(NPCTags::TALKING);
    if (const Ref<Player> player = Agent->CurrentPlayer()) {
        if (const Ref<PlayerControl> control = player->CameraControl()) control->SetIsTalking(false);
    }
    EventBus::Unsubscribe(this, &AITaskStartDialog::OnEnd);
    EventBus::Unsubscribe(this, &AITaskStartDialog::OnPause);
}

void AITaskStartDialog::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Bool("PauseExistingDialog", PauseExistingDialog);
}

void AITaskAccepted::Read(KernelFields& fields) {
    AITask::Read(fields);
}

}  // namespace Praxim
