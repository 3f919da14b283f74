/*
 * Runs a queue of teaching tasks one at a time from the frame update. StartTutorial collects
 * registered tasks by phase, places them around the default walk and look tasks and takes the
 * first off the queue; that task is activated in the next OnUpdate. A finished task is replaced in
 * the update that follows, and an empty queue then leads to EndTutorial. SkipTutorial leaves by
 * its own path, and both paths meet in onTutorialEndedOrSkipped. While isRunning is true
 * currentUserTask must be set, because OnUpdate dereferences it unchecked.
 */
#include "framework/player/tutorial/TutorialCoordinator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/player/Player.h"
#include "framework/player/PlayerEntity.h"
#include "framework/player/control/PlayerController.h"
#include "framework/scene/audio/AudioManager.h"

namespace Praxim {
namespace {

// Compared with a strict "greater than" against summed frame times: at 0.02 s a frame, seven
// frames of walking give 0.14 and the eighth gives 0.16, which completes the task.
constexpr float DefaultMoveTime = 0.15f;
constexpr float LookAroundDegrees = 60;
constexpr float SoundDelay = 0.8f;

}  // namespace

// StartTutorial is registered through a lambda because a member pointer carries no default
// argument; started this way, the tutorial has no completion callback.
void TutorialCoordinator::Describe(TypeBuilder<TutorialCoordinator>& type) {
    type.Base<ObservableBehaviour>()
        .Field("onTutorialStarted", &TutorialCoordinator::onTutorialStarted)
        .Field("onTutorialFinished", &TutorialCoordinator::onTutorialFinished)
        .Field("onTutorialSkipped", &TutorialCoordinator::onTutorialSkipped)
        .Field("onTutorialEndedOrSkipped", &TutorialCoordinator::onTutorialEndedOrSkipped)
        .Field("useDefaultStart", &TutorialCoordinator::useDefaultStart)
        .Field("playAudio", &TutorialCoordinator::playAudio)
        .Field("onTaskFinishedSound", &TutorialCoordinator::onTaskFinishedSound)
        .Field("audioVolume", &TutorialCoordinator::audioVolume)
        .Field("debugVerbose", &TutorialCoordinator::debugVerbose)
        .Method("StartTutorial", [](TutorialCoordinator& coordinator) { coordinator.StartTutorial(); })
        .Method("SkipTutorial", &TutorialCoordinator::SkipTutorial);
}

void TutorialCoordinator::OnStart() {
    // Movement belongs to the learner once the tutorial has taught it.
    if (!Player::Exists()) {
        // The controller is looked up when the event fires, so one that appears after this
        // component starts is still found. A skip does not raise this event.
        onTutorialFinished.AddListener({this, [] {
                                            if (IPlayerController* controller = PlayerEntity::Controller()) {
                                                controller->SetControlEnabled(true);
                                            }
                                        }});
    }
}

void TutorialCoordinator::StartTutorial(Action onCompleted) {
    // Setup appends to the queue, so tasks handed over earlier through SetNewTutorialTasks run
    // before those added here.
    SetupTutorials();
    onTutorialCompletedCallback = std::move(onCompleted);
    if (tutorialTasks.empty()) throw InvalidOperationException(fmt::format("{} has no task to run", ToString()));
    currentUserTask = tutorialTasks.front();
    tutorialTasks.pop_front();
    // Comes after currentUserTask is set: it raises onTutorialStarted, whose listeners may read
    // CurrentTask(), and it opens the gate in OnUpdate.
    SetIsRunning(true);
    isFinished = false;
}

// The callback runs before the events here, whereas EndTutorial raises its events first.
// isFinished is left alone, so IsFinished() tells of a normal end and IsSkipped() of this one;
// both flags are set before outside code is called.
void TutorialCoordinator::SkipTutorial() {
    SetIsRunning(false);
    isSkipped = true;
    if (onTutorialCompletedCallback) onTutorialCompletedCallback();
    if (currentUserTask && currentUserTask->CompletionHandler) currentUserTask->CompletionHandler();
    onTutorialSkipped.Invoke();
    onTutorialEndedOrSkipped.Invoke();
}

void TutorialCoordinator::EndTutorial() {
    SetIsRunning(false);
    SetIsFinished(true);
    if (onTutorialCompletedCallback) onTutorialCompletedCallback();
}

void TutorialCoordinator::SetIsRunning(bool value) {
    if (value == isRunning) return;
    isRunning = value;
    // Only the start is told here: the end is told once, by whichever way it ends.
    if (value) onTutorialStarted.Invoke();
}

// The comparison keeps a repeated end from raising the events again, and going back to false
// raises nothing.
void TutorialCoordinator::SetIsFinished(bool value) {
    if (value == isFinished) return;
    isFinished = value;
    if (!value) return;
    onTutorialFinished.Invoke();
    onTutorialEndedOrSkipped.Invoke();
}

void TutorialCoordinator::PlayTutorialSound() {
    if (onTaskFinishedSound) AudioManager::Instance().Play(onTaskFinishedSound, audioVolume);
}

void TutorialCoordinator::SetupTutorials() {
    // Enqueue copies registrations and leaves the originals here, so without this a second start
    // would queue the tasks of the first one again.
    extraTaskRegistrations.clear();
    // Inactive objects must be included: TutorialInteractionSimple deactivates its own object on
    // creation and would otherwise not be found.
    for (const Ref<ITutorialTaskRegistrant>& registrant :
         GetComponentsInChildren<ITutorialTaskRegistrant>(Inactive::Include)) {
        TutorialTaskRegistration registration = registrant->TaskRegistration();
        // A registrant that could not make its task has nothing to run.
        if (registration.Task) extraTaskRegistrations.push_back(std::move(registration));
    }
    // The order of these calls is the order of the queue. With the empty base hooks and one
    // registrant in the default phase it becomes forward, backward, look, registrant. Without the
    // default start, the second and third phases simply follow each other.
    Enqueue(TutorialPhase::BeforePreDefaultTasks);
    SetupPreDefaultTutorials();
    Enqueue(TutorialPhase::AfterPreDefaultTasks);
    if (useDefaultStart) SetupDefaultTutorials();
    Enqueue(TutorialPhase::BeforePostDefaultTasks);
    SetupPostDefaultTutorials();
    Enqueue(TutorialPhase::AfterPostDefaultTasks);
}

void TutorialCoordinator::Enqueue(TutorialPhase phase) {
    std::vector<TutorialTaskRegistration> inPhase;
    std::ranges::copy_if(extraTaskRegistrations, std::back_inserter(inPhase),
                         [&](const TutorialTaskRegistration& registration) { return registration.Phase == phase; });
    // Must be stable to keep the collected order among equals: A, B and C with sub-orders 2, 0 and
    // 0 run as B, C, A. A negative sub-order goes before the default 0.
    std::ranges::stable_sort(inPhase, {}, &TutorialTaskRegistration::DesiredSubOrder);
    // A registrant that could not make its task has none to run.
    for (TutorialTaskRegistration& registration : inPhase) {
        if (registration.Task) tutorialTasks.push_back(std::move(registration.Task));
    }
}

void TutorialCoordinator::SetupDefaultTutorials() {
    Logger::Info("TutorialCoordinator.SetupDefaultTutorials", this);
    // Builds one walking task around a member pointer that names the controller's question. The
    // controller is fetched at each test, so the task can be built before there is one; until then
    // the test is false.
    const auto moveTask = [this](LocalizedText instructions, bool (IPlayerController::*moving)() const) {
        auto task = std::make_shared<UserTask>("tutorial_movement_title", std::move(instructions),
                                               UserTask::Test(this,
                                                              [moving] {
                                                                  const IPlayerController* controller =
                                                                      PlayerEntity::Controller();
                                                                  return controller && (controller->*moving)();
                                                              }),
                                               DefaultMoveTime, false);
        task->ActivationHandler = Action(this, &TutorialCoordinator::GiveBackControl);
        return task;
    };
    tutorialTasks.push_back(moveTask(LocalizedMovementForwardText(), &IPlayerController::IsMovingForward));
    tutorialTasks.push_back(moveTask(LocalizedMovementBackwardText(), &IPlayerController::IsMovingBackward));
    // CreateTask calls shared_from_this(), so this object must be owned by a shared pointer.
    lookTutorial = std::make_shared<MouseLookTutorial>(LookAroundDegrees);
    tutorialTasks.push_back(lookTutorial->CreateTask(LocalizedText("tutorial_movement_title").Localized(),
                                                     LocalizedMovementLookText().Localized()));
}

void TutorialCoordinator::Trace(std::string_view what) const {
    if (debugVerbose) Logger::Info(fmt::format("TutorialCoordinator.Update{}", what), this);
}

void TutorialCoordinator::OnUpdate() {
    if (!isRunning) return;
    Trace("");
    // A task normally completes inside its own Update at the end of an earlier frame. IsFinished()
    // merely compares times, though, so a RequiredTime lowered from outside can make it true
    // first; the extra Update then runs the completion before the task is dropped.
    if (currentUserTask->IsFinished()) {
        currentUserTask->Update();
        if (tutorialTasks.empty()) {
            EndTutorial();
        } else {
            Trace(" : DEQUEUE NEXT TASK ");
            currentUserTask = tutorialTasks.front();
            tutorialTasks.pop_front();
        }
    }
    // After EndTutorial currentUserTask still holds the last task, which must not be ticked again.
    if (isFinished) return;
    if (!currentUserTask->IsActivated()) {
        Trace(" : ACTIVATE TASK " + currentUserTask->Name());
        // Queued when a task activates, so the first task gets the sound too.
        if (playAudio) Execute::Delayed(SoundDelay, {this, &TutorialCoordinator::PlayTutorialSound});
        currentUserTask->Activate();
    }
    Trace(" : UPDATE TASK " + currentUserTask->Name());
    // Does nothing until the instruction has shown, so it may follow Activate in the same frame.
    currentUserTask->Update();
}

}  // namespace Praxim
