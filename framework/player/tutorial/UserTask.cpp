/*
 * Holds the life cycle of a single teaching task and the test for looking around. Activate sends
 * the instruction over the event bus together with a callback; the view's call of it starts the
 * task, and from then on Update adds up the time for which the test holds. Passing the required
 * time completes the task and raises the shared hide event. UserTutorialTask follows the same path
 * with its own events, and MouseLookTutorial supplies a test that sums the player's turning.
 */
#include "framework/player/tutorial/UserTask.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/PlayerEntity.h"
#include "framework/player/tutorial/TaskInstruction.h"
#include "framework/scene/cursor/MouseCursor.h"

namespace Praxim {

UserTask::UserTask(LocalizedText name, LocalizedText instructions, Test taskInput, float requiredTime,
                   bool useTooltipArrow)
    : TaskInput(std::move(taskInput)),
      RequiredTime(requiredTime),
      name(std::move(name)),
      instructions(std::move(instructions)),
      arrow{.isUsingTooltipArrow = useTooltipArrow} {}

// The arrow is read when the instruction is published, so pointing it elsewhere after that does
// not change the message already sent.
void TooltipArrow::PointAt(Ref<SceneObject> object) {
    isUsingTooltipArrow = true;
    worldObjectBinding = std::move(object);
}

void TooltipArrow::PointAt(Vector2 location) {
    isUsingTooltipArrow = true;
    tooltipArrowLocation2D = {location.x, location.y, 0};
    // A binding left from an earlier call would otherwise be published along with the point.
    worldObjectBinding = nullptr;
}

// The bus gives no answer back: the task learns that its instruction is visible through onVisible
// alone, and its test is not asked before that.
void TooltipArrow::Publish(std::string title, std::string body, std::shared_ptr<EngineEvent<>> onHide,
                           Action onVisible) const {
    TaskInstructionEventMessage message;
    message.Title = std::move(title);
    message.Body = std::move(body);
    message.OnHideMessageEvent = std::move(onHide);
    message.OnMessageBecameVisible = std::move(onVisible);
    message.UseTooltipArrow = isUsingTooltipArrow;
    message.WorldObject = worldObjectBinding;
    message.PinLocation2D = {tooltipArrowLocation2D.x, tooltipArrowLocation2D.y};
    EventBus::Publish(std::move(message));
}

void UserTask::SetWorldObjectBinding(Ref<SceneObject> object) {
    arrow.PointAt(std::move(object));
}

void UserTask::SetTooltipArrowLocation(Vector2 location) {
    arrow.PointAt(location);
}

void UserTask::Activate() {
    if (isActivated) return;
    // Set before the handlers, so an Activate called from one of them returns at once.
    // ActivationHandler runs before the instruction is published and can therefore still set the
    // arrow.
    isActivated = true;
    if (ActivationHandler) ActivationHandler();
    events.onActivated.Invoke();
    const std::string body = Instructions();
    if (body.empty()) {
        // Nothing to show and wait for: the task counts at once, or the tutorial would stay on it for ever.
        OnInstructionsShownHandler();
        return;
    }
    // shared_from_this() throws for a task that no shared pointer owns.
    arrow.Publish(Name(), body, events.onHideInstructions,
                  Action(shared_from_this(), &UserTask::OnInstructionsShownHandler));
}

void UserTask::OnInstructionsShownHandler() {
    // Also stops a late call from the view after HideInstructions has marked the instruction as
    // shown; StartHandler does not run then.
    if (isInstructionsShown) return;
    isInstructionsShown = true;
    if (StartHandler) StartHandler();
    events.onStarted.Invoke();
    events.onInstructionsShown.Invoke();
}

void UserTask::Update() {
    if (!isInstructionsShown) return;
    // The sum is not reset when the test fails: with 0.15 required, 0.1 s of walking, a pause and
    // another 0.1 s give 0.2 and complete the task. A task without a test gains no time.
    if (TaskInput && TaskInput()) conditionSatisfiedTime += Time::DeltaTime();
    if (IsFinished() && !isCompletedInternal) CompleteTask();
}

// The flag goes first so that an Update called from a handler cannot complete the task twice. A
// direct call leaves IsFinished() unchanged, and the coordinator moves on by that, not by
// IsCompleted().
void UserTask::CompleteTask() {
    isCompletedInternal = true;
    HideInstructions();
    if (CompletionHandler) CompletionHandler();
    events.onCompleted.Invoke();
}

void UserTask::HideInstructions() {
    // Hidden before it was shown, the task counts as shown, but StartHandler and onStarted are
    // passed over.
    if (!isInstructionsShown) {
        isInstructionsShown = true;
        events.onInstructionsShown.Invoke();
    }
    events.onHideInstructions->Invoke();
}

UserTutorialTask::UserTutorialTask(LocalizedText name, LocalizedText instructions, UserTask::Test taskInput,
                                   float requiredTime, bool useTooltipArrow)
    : TaskInput(std::move(taskInput)),
      RequiredTime(requiredTime),
      name(std::move(name)),
      instructions(std::move(instructions)),
      arrow{.isUsingTooltipArrow = useTooltipArrow} {}

void UserTutorialTask::Activate() {
    if (isActivated) return;
    isActivated = true;
    onUserTaskActive.Invoke();
    const std::string body = Instructions();
    if (body.empty()) {
        OnInstructionsShownHandler();
        return;
    }
    arrow.Publish(Name(), body, onHideInstructions,
                  Action(shared_from_this(), &UserTutorialTask::OnInstructionsShownHandler));
}

void UserTutorialTask::SetWorldObjectBinding(Ref<SceneObject> object) {
    arrow.PointAt(std::move(object));
}

void UserTutorialTask::SetTooltipArrowLocation(Vector2 location) {
    arrow.PointAt(location);
}

void UserTutorialTask::OnInstructionsShownHandler() {
    if (isInstructionsShown) return;
    isInstructionsShown = true;
    if (OnInstructionsShown) OnInstructionsShown();
}

void UserTutorialTask::Update() {
    if (!isInstructionsShown) return;
    if (TaskInput && TaskInput()) conditionSatisfiedTime += Time::DeltaTime();
    // Reached again on later updates of a finished task; FinishTask lets just the first through.
    if (IsFinished()) FinishTask();
}

// Raises the hide event first and calls OnInstructionsShown even if it has run before, unlike
// UserTask::HideInstructions, which reports a showing once.
void UserTutorialTask::HideInstructions() {
    onHideInstructions->Invoke();
    isInstructionsShown = true;
    if (OnInstructionsShown) OnInstructionsShown();
}

void UserTutorialTask::FinishTask() {
    if (isEndEventTriggered) return;
    isEndEventTriggered = true;
    HideInstructions();
    onFinished.Invoke();
}

std::shared_ptr<UserTask> MouseLookTutorial::CreateTask(std::string title, std::string instructions) {
    auto task = std::make_shared<UserTask>(
        LocalizedText(title), LocalizedText(instructions),
        UserTask::Test(shared_from_this(), &MouseLookTutorial::UpdateCheckTargetReached), 0, false);
    // The starting yaw has to be taken on activation. Left at 0, a player already facing 90
    // degrees would seem to have turned 90 at the first test and pass a target of 60.
    task->ActivationHandler = Action(shared_from_this(), &MouseLookTutorial::Configure);
    return task;
}

void MouseLookTutorial::Configure() {
    lastYRotation = currentYRotation = PlayerYAxisRotation();
    MouseCursor::ResetCursor();
}

// Each call moves the reference yaw forward, so it measures the turn since the last call. From 350
// to 10 degrees adds 20; 30 to the left and then 31 to the right make 61, enough for a target of
// 60. The first call also counts turning done between activation and the instruction showing.
bool MouseLookTutorial::UpdateCheckTargetReached() {
    lastYRotation = currentYRotation;
    currentYRotation = PlayerYAxisRotation();
    // The short way round: a turn across north is a small one, not nearly a whole circle.
    totalRotation += std::abs(DeltaAngle(lastYRotation, currentYRotation));
    return totalRotation > targetRotation;
}

float MouseLookTutorial::PlayerYAxisRotation() {
    if (PlayerEntity::Exists()) {
        // An entity without a reference transform falls through to the player below.
        if (const Ref<Transform> reference = PlayerEntity::Reference()) return reference->EulerAngles().y;
    }
    if (const Ref<Player> player = Player::Instance()) return player->GetTransform().EulerAngles().y;
    Logger::Error(fmt::format("No {} or {} found", "PlayerEntity", "Player"));
    return 0;
}

}  // namespace Praxim
