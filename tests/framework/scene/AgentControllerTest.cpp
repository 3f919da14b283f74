/*
 * Walks a controller across a 20 by 10 floor and checks its promises, its state and the two events
 * it raises. The fixture subscribes to both events before a test starts and notes each as a word
 * in one list, so a comparison shows which events came and in what order. Tests start a walk or a
 * turn, step frames until the list or the promise changes, and then look at the result. Arrival
 * and the end of the turn are separate moments, and the tests that pass a heading look at what
 * holds between them.
 */
#include <string>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "framework/events/bus/EventBus.h"
#include "framework/scene/walking/NavMeshAgentController.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/Warehouse.h"

namespace Praxim {
namespace {

using Event = NavMeshAgentControllerEvent;

class AgentControllerTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Warehouse::AddFloor({}, {20, 10});
        const auto walker = SceneObject::Create("Walker");
        walker->GetTransform().SetPosition({-5, 0, 0});
        walker->AddComponent<NavMeshAgent>();
        controller = walker->AddComponent<NavMeshAgentController>();
        EventBus::Subscribe<Event::DestinationReached>({this, [this] { heard.push_back("reached"); }});
        EventBus::Subscribe<Event::OrientationAssumedAtDestination>({this, [this] { heard.push_back("oriented"); }});
    }

    Ref<Transform> Target(Vector3 position, float yaw = 0) {
        const auto target = SceneObject::Create("Target");
        target->GetTransform().SetPosition(position);
        target->GetTransform().SetEulerAngles({0, yaw, 0});
        return target->GetTransform();
    }

    Ref<NavMeshAgentController> controller;
    std::vector<std::string> heard;
};

TEST_F(AgentControllerTest, AWalkArrivesAndTurnsToTheTargetsHeading) {
    Promise walk = controller->WalkTo(*Target({4, 0, 2}, 90), true);
    // No frame has been stepped yet, so the state must change inside WalkTo itself.
    EXPECT_EQ(controller->State(), NavMeshAgentController::NavMeshAgentState::WalkingTowardsTarget);
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }, 20));
    EXPECT_EQ(heard, std::vector<std::string>{"reached"});
    EXPECT_TRUE(walk.IsPending()) << "the turn takes a second";
    // A little more than the one-second turn, so the promise has had time to resolve.
    StepSeconds(1.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"reached", "oriented"}));
    EXPECT_TRUE(walk.IsResolved());
    EXPECT_NEAR(controller->GetTransform().EulerAngles().y, 90, 0.5f);
    EXPECT_FALSE(controller->PositionTarget());
}

TEST_F(AgentControllerTest, AReplacedWalkIsCancelledAndTheNewOneIsNotEndedByTheOldTurn) {
    Promise first = controller->WalkTo(*Target({4, 0, 0}), false);
    Step(3);
    Promise second = controller->WalkTo(*Target({-4, 0, 3}, 180), true);
    EXPECT_EQ(first.State(), PromiseState::Cancelled);
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }, 20));
    // Half of the one-second turn: the second walk has arrived but its promise is still open, so
    // the third call has something to cancel.
    StepSeconds(0.5);
    // A third walk starts during the arrival turn of the second.
    Promise third = controller->WalkTo(*Target({0, 0, 0}), false);
    EXPECT_EQ(second.State(), PromiseState::Cancelled);
    // 0.5 + 0.7 = 1.2 seconds since the arrival, past the end of the second walk's turn. A
    // leftover turn would have ended the third walk by now.
    StepSeconds(0.7);
    EXPECT_TRUE(third.IsPending());
    ASSERT_TRUE(StepUntil([&] { return third.IsResolved(); }, 20));
    // One arrival each for the second and third walks. The only orientation belongs to the third,
    // although it asked for no turn.
    EXPECT_EQ(heard, (std::vector<std::string>{"reached", "reached", "oriented"}));
}

TEST_F(AgentControllerTest, AnUnreachableDestinationIsAFailure) {
    Promise walk = controller->WalkTo(*Target({80, 0, 0}), false);
    // Waits on the promise and not on the list, because a failed walk raises neither event.
    ASSERT_TRUE(StepUntil([&] { return !walk.IsPending(); }, 30));
    EXPECT_TRUE(walk.IsRejected());
    EXPECT_EQ(controller->State(), NavMeshAgentController::NavMeshAgentState::Idle);
    EXPECT_TRUE(heard.empty());
}

TEST_F(AgentControllerTest, TurningTowardsAPointOnlyAboutTheVerticalAxis) {
    // The point is straight ahead of the walker at x -5, but 4 higher. Yaw should be 0, and a
    // pitch other than 0 would mean that the height was counted.
    controller->TurnTowards(*Target({-5, 4, 5}), 0.5f);
    EXPECT_TRUE(controller->OrientationTarget());
    StepSeconds(0.6);
    EXPECT_FALSE(controller->OrientationTarget());
    EXPECT_NEAR(controller->GetTransform().EulerAngles().y, 0, 0.5f);
    EXPECT_NEAR(controller->GetTransform().EulerAngles().x, 0, 0.5f);
}

}  // namespace
}  // namespace Praxim
