/*
 * Runs the tutorial coordinator frame by frame against a controller whose movement flags the tests
 * set by hand. The fixture stands in for the instruction view: it answers each published message
 * as visible, which lets the task behind it start counting, and records the text. It also counts
 * how often each coordinator event is raised. Most tests start the tutorial, step frames and
 * compare these records; one drives a UserTask directly, without starting the coordinator.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/PlayerEntity.h"
#include "framework/player/control/PlayerController.h"
#include "framework/player/tutorial/TaskInstruction.h"
#include "framework/player/tutorial/TutorialCoordinator.h"
#include "framework/services/texts/Texts.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

/// Moves as the test says.
class ScriptedController final : public Component, public IPlayerController {
public:
    void Freeze() override {}
    void Unfreeze() override {}
    bool IsFrozen() const override { return false; }
    void SetPosition(const Transform&) override {}
    // The movement flags are plain fields, so a test decides for each frame whether the learner
    // walks. DeltaPosition stays zero, so the flags are the only sign of walking this controller
    // gives.
    bool IsMovingForward() const override { return forward; }
    bool IsMovingBackward() const override { return backward; }
    bool ControlEnabled() const override { return enabled; }
    void SetControlEnabled(bool value) override { enabled = value; }
    float AxisSensitivity() const override { return 1; }
    void SetAxisSensitivity(float) override {}
    Vector3 DeltaPosition() const override { return {}; }

    bool forward = false;
    bool backward = false;
    // Starts off, so that a test can see the coordinator switch it on at the end of the tutorial.
    bool enabled = false;
};

/// Brings one task of a phase, named by its sub-order.
class Registrant final : public Component, public ITutorialTaskRegistrant {
public:
    TutorialTaskRegistration TaskRegistration() override {
        // The name serves as both title and instruction. It is not a key in the loaded texts and
        // so reads as itself, which lets a test recognise the task by either one.
        auto task = std::make_shared<UserTask>(name, name, nullptr, 0, false);
        return {task, phase, subOrder};
    }

    std::string name;
    TutorialPhase phase = TutorialPhase::AfterPostDefaultTasks;
    int subOrder = 0;
};

struct TutorialTest : FrameworkTest {
    void SetUp() override {
        FrameworkTest::SetUp();
        // The texts are loaded before the coordinator is created. The instructions the tests
        // expect come from the keys ending in _mobile, so renaming one of these keys changes what
        // the default tasks show.
        Texts::InitializeTexts(R"(<T>
            <Text t="tutorial_movement_title"><english>Learn to move</english></Text>
            <Text t="tutorial_movement_forward_mobile"><english>Walk forward</english></Text>
            <Text t="tutorial_movement_backward_mobile"><english>Walk back</english></Text>
            <Text t="tutorial_movement_look_mobile"><english>Look around</english></Text></T>)");
        playerObject = SceneObject::Create("Player");
        controller = playerObject->AddComponent<ScriptedController>();
        PlayerEntity::Instance().SetReference(playerObject->GetTransform());
        coordinator = SceneObject::Create("Tutorial")->AddComponent<TutorialCoordinator>();
        // The instruction view: shows every instruction at once, and keeps what it showed.
        EventBus::Subscribe<TaskInstructionEventMessage>({this, [this](TaskInstructionEventMessage& message) {
                                                              // Body is read without a check, so a message without
                                                              // one must not reach this listener. The call after
                                                              // it tells the task that its instruction is on
                                                              // screen; without it the task would keep waiting.
                                                              shown.push_back(*message.Body);
                                                              message.OnMessageBecameVisible();
                                                          }});
        for (auto* event : {&coordinator->onTutorialStarted, &coordinator->onTutorialFinished,
                            &coordinator->onTutorialSkipped, &coordinator->onTutorialEndedOrSkipped}) {
            // The event pointer is captured by value and is also the key in the map, so one
            // listener body serves all four events.
            event->AddListener({this, [this, event] { ++raised[event]; }});
        }
        Step();
    }

    // An event that was never raised gets a new entry of 0, so a test can ask for it without
    // checking first.
    int Raised(const EngineEvent<>& event) { return raised[&event]; }

    Ref<SceneObject> playerObject;
    Ref<ScriptedController> controller;
    Ref<TutorialCoordinator> coordinator;
    std::vector<std::string> shown;
    std::map<const EngineEvent<>*, int> raised;
};

TEST_F(TutorialTest, TeachesForwardBackAndLookingAroundThenHandsOverMovement) {
    coordinator->StartTutorial();
    Step();
    EXPECT_EQ(shown, std::vector<std::string>{"Walk forward"});
    // Moving for 0.15 s in all, in two goes, is not yet more than it needs.
    controller->forward = true;
    // Nine steps make the 0.15 s, so a step is a sixtieth of a second. The three idle steps
    // between the two goes neither count nor clear what was gathered. The two steps after them
    // bring the total to 11/60, about 0.18 s, and the next instruction appears.
    Step(5);
    controller->forward = false;
    Step(3);
    controller->forward = true;
    Step(4);
    EXPECT_EQ(shown.size(), 1u);
    Step(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"Walk forward", "Walk back"}));
    controller->forward = false;
    controller->backward = true;
    Step(12);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back(), "Look around");

    // Looking back and forth across north adds up the short turns, to 60 degrees and beyond.
    Transform& player = playerObject->GetTransform();
    // From north the turns are 10, 15 and 20 degrees, 45 in all and still short of 60. The last
    // turn, from 345 to 20, adds 35 and makes 80. If the yaw values were subtracted without
    // wrapping at 360, the first turn would count as 350 and end the task at once.
    for (const float yaw : {350.0f, 5.0f, 345.0f}) {
        player.SetEulerAngles({0, yaw, 0});
        Step();
        EXPECT_TRUE(coordinator->IsRunning()) << "at " << yaw;
    }
    EXPECT_FALSE(controller->enabled);
    player.SetEulerAngles({0, 20, 0});
    Step(2);
    EXPECT_TRUE(coordinator->IsFinished());
    EXPECT_FALSE(coordinator->IsRunning());
    EXPECT_EQ(Raised(coordinator->onTutorialStarted), 1);
    EXPECT_EQ(Raised(coordinator->onTutorialFinished), 1);
    EXPECT_EQ(Raised(coordinator->onTutorialEndedOrSkipped), 1) << "an end is told once";
    EXPECT_TRUE(controller->enabled) << "movement belongs to the learner now";
}

TEST_F(TutorialTest, RegisteredTasksRunInTheirPhasesAndOrder) {
    const std::tuple<std::string, TutorialPhase, int> registrations[] = {
        {"late five", TutorialPhase::AfterPostDefaultTasks, 5},
        {"late first zero", TutorialPhase::AfterPostDefaultTasks, 0},
        {"late second zero", TutorialPhase::AfterPostDefaultTasks, 0},
        {"early", TutorialPhase::BeforePreDefaultTasks, 3},
    };
    for (const auto& [name, phase, order] : registrations) {
        // The registrants are children of the coordinator's object. Their fields are filled in
        // after the component is added, which is early enough because the coordinator asks for the
        // registrations in StartTutorial.
        const auto registrant = SceneObject::Create(name, coordinator->Object())->AddComponent<Registrant>();
        registrant->name = name;
        registrant->phase = phase;
        registrant->subOrder = order;
    }
    coordinator->StartTutorial();
    // The current task has already left the queue, so the list below holds only those still to
    // come. The phase counts before the sub-order: "early" comes first in spite of its 3. Within a
    // phase the sub-order decides, and the two tasks with 0 keep the order in which they were
    // created.
    EXPECT_EQ(coordinator->CurrentTask()->Name(), "early");
    std::vector<std::string> queued;
    for (const auto& task : coordinator->TutorialTasks()) queued.push_back(task->Instructions());
    EXPECT_EQ(queued, (std::vector<std::string>{"Walk forward", "Walk back", "Look around", "late first zero",
                                                "late second zero", "late five"}));
}

TEST_F(TutorialTest, ASkipIsToldOnceAndRunsTheRunningTasksCompletion) {
    int completed = 0;
    coordinator->StartTutorial({this, [&completed] { ++completed; }});
    Step();
    coordinator->SkipTutorial();
    EXPECT_TRUE(coordinator->IsSkipped());
    EXPECT_FALSE(coordinator->IsRunning());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Raised(coordinator->onTutorialSkipped), 1);
    EXPECT_EQ(Raised(coordinator->onTutorialEndedOrSkipped), 1);
    EXPECT_EQ(Raised(coordinator->onTutorialFinished), 0);
    // Twenty steps of walking, about 0.33 s, would be enough to finish the first task and show the
    // second if the tutorial were still running.
    controller->forward = true;
    Step(20);
    EXPECT_EQ(shown.size(), 1u) << "nothing runs after a skip";
}

TEST_F(TutorialTest, ATaskCountsOnlyOnceItsInstructionShows) {
    bool holds = true;
    const auto task = std::make_shared<UserTask>("tutorial_movement_title", "tutorial_movement_forward_mobile",
                                                 UserTask::Test(this, [&holds] { return holds; }), 0.1f, true);
    int hidden = 0;
    task->Events().onHideInstructions->AddListener({this, [&hidden] { ++hidden; }});
    // The coordinator is not started here, so the test calls Update itself. The condition holds
    // throughout and 0.5 s is well over the 0.1 s needed, so only the missing activation keeps the
    // task from finishing.
    task->Update();
    StepSeconds(0.5);
    task->Update();
    EXPECT_FALSE(task->IsFinished()) << "not activated, not counting";
    task->Activate();
    // A second activation must not publish the instruction again.
    task->Activate();
    EXPECT_EQ(shown.size(), 1u);
    // Ten steps are about 0.17 s, more than the 0.1 s the condition has to hold. Update goes on
    // being called after the task is done, so the count of one also shows that hiding is not
    // repeated.
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        task->Update();
    }
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_EQ(hidden, 1);

    // Without an instruction in the learner's language there is nothing to wait for: it counts at once, so that the
    // tutorial does not stay on it for ever.
    const auto silent =
        std::make_shared<UserTask>("tutorial_movement_title", "", UserTask::Test(this, [] { return true; }), 0, false);
    silent->Activate();
    EXPECT_EQ(shown.size(), 1u) << "no message for the view";
    EXPECT_TRUE(silent->IsInstructionsShown());
    Step();
    silent->Update();
    EXPECT_TRUE(silent->IsCompleted());
}

}  // namespace
}  // namespace Praxim

#include "engine/physics3d/Colliders.h"
#include "framework/player/tutorial/TutorialInteractionSimple.h"
#include "framework/scene/pointer/PointerInteractable.h"

namespace Praxim {
namespace {

TEST_F(TutorialTest, AnInteractionTaskShowsItsObjectAndCompletesOnItsClickOnly) {
    const auto crate = SceneObject::Create("Crate", Ref<SceneObject>(&coordinator->Object()));
    crate->AddComponent<BoxCollider>();
    const Ref<TutorialInteractionSimple> interaction = crate->AddComponent<TutorialInteractionSimple>();
    const auto bare = SceneObject::Create("Bare", Ref<SceneObject>(&coordinator->Object()));
    bare->AddComponent<TutorialInteractionSimple>();
    EXPECT_FALSE(crate->ActiveSelf()) << "hidden until its task activates";

    // Leaves out the default movement tasks, so the single instruction shown later is the crate's.
    coordinator->useDefaultStart = false;
    coordinator->StartTutorial();
    EXPECT_EQ(log.Take("Missing pointer interaction listener"), 1) << "the object without a collider has no task";
    const Ref<PointerInteractable> listener = crate->GetComponent<PointerInteractable>();
    ASSERT_TRUE(listener) << "added, since the object has a collider";
    EXPECT_FALSE(listener->Enabled()) << "not clickable before its instruction shows";
    // A click before the instruction shows is ignored, even when the handler is called directly
    // and not through the disabled listener.
    interaction->HandlePointerClick({});
    EXPECT_FALSE(interaction->IsComplete());
    Step();
    EXPECT_TRUE(crate->ActiveSelf());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(listener->Enabled());
    interaction->HandlePointerClick({});
    EXPECT_TRUE(interaction->IsComplete());
    // The click itself hides the crate, without waiting for a frame. The coordinator needs further
    // steps to notice the finished task, and the bare object does not hold it up.
    EXPECT_FALSE(crate->ActiveSelf());
    Step(2);
    EXPECT_TRUE(coordinator->IsFinished());
}

}  // namespace
}  // namespace Praxim
