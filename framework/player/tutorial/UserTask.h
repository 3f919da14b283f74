#pragma once

#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/scene/EngineEvent.h"
#include "framework/services/texts/LocalizedText.h"

namespace Praxim {

class SceneObject;

/// Where a task's instruction points its arrow: at an object of the scene, or at a point of the screen.
struct TooltipArrow {
    bool isUsingTooltipArrow = false;
    Vector3 tooltipArrowLocation2D{};
    Ref<SceneObject> worldObjectBinding;

    void PointAt(Ref<SceneObject> object);
    void PointAt(Vector2 location);
    /// Publishes the instruction with this arrow for the view that shows instructions.
    void Publish(std::string title, std::string body, std::shared_ptr<EngineEvent<>> onHide, Action onVisible) const;
};

/// One thing the learner is taught to do: its instruction goes on the bus when the task activates, and once the
/// instruction shows, its test is asked every frame; the task completes when the test has held for longer than its
/// required time, in frames that need not follow each other. Held by a shared pointer, which its callbacks track.
class UserTask : public std::enable_shared_from_this<UserTask> {
public:
    using Test = Delegate<bool()>;

    struct UserTaskEvents {
        EngineEvent<> onActivated;
        EngineEvent<> onStarted;
        EngineEvent<> onCompleted;
        EngineEvent<> onInstructionsShown;
        /// Shared with the view that shows the instruction, which hides it when this is raised.
        std::shared_ptr<EngineEvent<>> onHideInstructions = std::make_shared<EngineEvent<>>();
    };

    UserTask(LocalizedText name, LocalizedText instructions, Test taskInput, float requiredTime, bool useTooltipArrow);

    std::string Name() const { return name.Localized(); }
    std::string Instructions() const { return instructions.Localized(); }
    UserTaskEvents& Events() { return events; }

    Action ActivationHandler;
    Action StartHandler;
    Action CompletionHandler;
    Test TaskInput;
    float RequiredTime = 0;

    bool IsActivated() const { return isActivated; }
    bool IsInstructionsShown() const { return isInstructionsShown; }
    bool IsFinished() const { return conditionSatisfiedTime > RequiredTime; }
    bool IsCompleted() const { return isCompletedInternal; }

    /// The instruction's arrow points at the object.
    void SetWorldObjectBinding(Ref<SceneObject> object);
    /// The instruction's arrow points at the screen point, and at no object.
    void SetTooltipArrowLocation(Vector2 location);

    /// Publishes the instruction, once; with no instruction in the current language the task never starts.
    void Activate();
    /// Called by the view once the instruction shows: from now on the test counts.
    void OnInstructionsShownHandler();
    /// One frame of the test.
    void Update();
    void CompleteTask();
    void HideInstructions();

private:
    UserTaskEvents events;
    LocalizedText name;
    LocalizedText instructions;
    float conditionSatisfiedTime = 0;
    bool isCompletedInternal = false;
    TooltipArrow arrow;
    bool isActivated = false;
    bool isInstructionsShown = false;
};

/// The older, stand-alone form of a task, with events in place of handlers; the same life cycle.
class UserTutorialTask : public std::enable_shared_from_this<UserTutorialTask> {
public:
    UserTutorialTask(LocalizedText name, LocalizedText instructions, UserTask::Test taskInput, float requiredTime,
                     bool useTooltipArrow);

    std::string Name() const { return name.Localized(); }
    std::string Instructions() const { return instructions.Localized(); }
    EngineEvent<>& OnUserTaskActive() { return onUserTaskActive; }
    EngineEvent<>& OnFinished() { return onFinished; }
    EngineEvent<>& OnHideInstructions() { return *onHideInstructions; }
    bool IsFinished() const { return conditionSatisfiedTime > RequiredTime; }
    bool IsActivated() const { return isActivated; }
    bool IsInstructionsShown() const { return isInstructionsShown; }

    void SetWorldObjectBinding(Ref<SceneObject> object);
    void SetTooltipArrowLocation(Vector2 location);
    void Activate();
    void OnInstructionsShownHandler();
    void Update();
    void HideInstructions();
    /// Hides the instruction and tells of the end, once.
    void FinishTask();

    UserTask::Test TaskInput;
    float RequiredTime = 0;
    /// Called once the instruction shows, and when it is hidden.
    Action OnInstructionsShown;

private:
    EngineEvent<> onUserTaskActive;
    EngineEvent<> onFinished;
    std::shared_ptr<EngineEvent<>> onHideInstructions = std::make_shared<EngineEvent<>>();
    LocalizedText name;
    LocalizedText instructions;
    float conditionSatisfiedTime = 0;
    bool isEndEventTriggered = false;
    TooltipArrow arrow;
    bool isActivated = false;
    bool isInstructionsShown = false;
};

/// The test of the look task: true once the player's yaw has turned, in all, further than the target, whichever way.
class MouseLookTutorial : public std::enable_shared_from_this<MouseLookTutorial> {
public:
    /// In degrees; its sign does not matter.
    explicit MouseLookTutorial(float targetRotation) : targetRotation(std::abs(targetRotation)) {}

    std::shared_ptr<UserTask> CreateTask(std::string title, std::string instructions);
    /// Starts counting from the current yaw.
    void Configure();
    bool UpdateCheckTargetReached();
    float TotalRotation() const { return totalRotation; }

    /// The yaw of the player, through its entity or else the current player; 0, with an error, without either.
    static float PlayerYAxisRotation();

private:
    float lastYRotation = 0;
    float currentYRotation = 0;
    float targetRotation = 0;
    float totalRotation = 0;
};

}  // namespace Praxim
