#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/scene/EngineEvent.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/player/tutorial/UserTask.h"

namespace Praxim {

class AudioClip;

/// Where a registered task runs, around the three default movement tasks.
enum class TutorialPhase { BeforePreDefaultTasks, AfterPreDefaultTasks, BeforePostDefaultTasks, AfterPostDefaultTasks };

struct TutorialTaskRegistration {
    std::shared_ptr<UserTask> Task;
    TutorialPhase Phase = TutorialPhase::AfterPostDefaultTasks;
    /// Lower runs first within its phase; equal ones in the order they were collected.
    int DesiredSubOrder = 0;
};

/// A component under the coordinator that brings a task of its own.
class ITutorialTaskRegistrant {
public:
    /// A new task at each call.
    virtual TutorialTaskRegistration TaskRegistration() = 0;

protected:
    ~ITutorialTaskRegistrant() = default;
};

/// Teaches the learner to move in a 3D scenario: runs a queue of tasks one at a time, three default ones (walk
/// forward, walk back, look around) and those that the components under it register around them.
class TutorialCoordinator : public Highlander<TutorialCoordinator> {
public:
    static void Describe(TypeBuilder<TutorialCoordinator>& type);

    /// Builds the queue, which must then hold a task, and runs its first one. Calls `onCompleted` when the tutorial
    /// ends or is skipped.
    void StartTutorial(Action onCompleted = nullptr);
    void SkipTutorial();
    void EndTutorial();
    void SetNewTutorialTasks(std::deque<std::shared_ptr<UserTask>> tasks) { tutorialTasks = std::move(tasks); }
    void PlayTutorialSound();

    EngineEvent<>& OnTutorialStarted() { return onTutorialStarted; }
    EngineEvent<>& OnTutorialFinished() { return onTutorialFinished; }
    EngineEvent<>& OnTutorialEndedOrSkipped() { return onTutorialEndedOrSkipped; }
    /// The tutorial's texts are those of a touch screen.
    bool IsOnMobile() const { return true; }
    bool IsRunning() const { return isRunning; }
    bool IsFinished() const { return isFinished; }
    bool IsSkipped() const { return isSkipped; }
    const std::shared_ptr<UserTask>& CurrentTask() const { return currentUserTask; }
    const std::deque<std::shared_ptr<UserTask>>& TutorialTasks() const { return tutorialTasks; }

    virtual LocalizedText LocalizedMovementForwardText() const { return "tutorial_movement_forward_mobile"; }
    virtual LocalizedText LocalizedMovementBackwardText() const { return "tutorial_movement_backward_mobile"; }
    virtual LocalizedText LocalizedMovementLookText() const { return "tutorial_movement_look_mobile"; }

    EngineEvent<> onTutorialStarted;
    /// Raised once at a normal end, before `onTutorialEndedOrSkipped`.
    EngineEvent<> onTutorialFinished;
    EngineEvent<> onTutorialSkipped;
    /// Raised once whichever way the tutorial ends.
    EngineEvent<> onTutorialEndedOrSkipped;

    bool useDefaultStart = true;
    bool playAudio = false;
    float audioVolume = 0.5f;
    bool debugVerbose = false;

protected:
    void OnStart() override;
    void OnUpdate() override;

    virtual void GiveBackControl() {}
    virtual void SetupPreDefaultTutorials() {}
    virtual void SetupPostDefaultTutorials() {}
    virtual void SetupDefaultTutorials();

private:
    void SetupTutorials();
    void Enqueue(TutorialPhase phase);
    void SetIsRunning(bool value);
    void SetIsFinished(bool value);
    void Trace(std::string_view what) const;

    std::shared_ptr<AudioClip> onTaskFinishedSound;
    std::deque<std::shared_ptr<UserTask>> tutorialTasks;
    std::vector<TutorialTaskRegistration> extraTaskRegistrations;
    std::shared_ptr<UserTask> currentUserTask;
    std::shared_ptr<MouseLookTutorial> lookTutorial;
    Action onTutorialCompletedCallback;
    bool isFinished = false;
    bool isRunning = false;
    bool isSkipped = false;
};

}  // namespace Praxim
