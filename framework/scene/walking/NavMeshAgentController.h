#pragma once

#include <cstdint>

#include "engine/core/Promise.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim {

class NavMeshAgent;
class NavMeshAgentController;

/// What a `NavMeshAgentController` tells of its walks on the bus.
struct NavMeshAgentControllerEvent : EventBus::EventMessage {
    struct DestinationReached;
    struct OrientationAssumedAtDestination;
    struct DestinationWasSet;
    struct NavigationStopped;

    explicit NavMeshAgentControllerEvent(Ref<NavMeshAgentController> controller)
        : NavMeshController(std::move(controller)) {}

    Ref<NavMeshAgentController> NavMeshController;
};
/// The agent has stopped at the destination; a turn to the target's heading may follow.
struct NavMeshAgentControllerEvent::DestinationReached final : NavMeshAgentControllerEvent {
    using NavMeshAgentControllerEvent::NavMeshAgentControllerEvent;
};
/// The walk is over, turn included.
struct NavMeshAgentControllerEvent::OrientationAssumedAtDestination final : NavMeshAgentControllerEvent {
    using NavMeshAgentControllerEvent::NavMeshAgentControllerEvent;
};
struct NavMeshAgentControllerEvent::DestinationWasSet final : NavMeshAgentControllerEvent {
    using NavMeshAgentControllerEvent::NavMeshAgentControllerEvent;
};
struct NavMeshAgentControllerEvent::NavigationStopped final : NavMeshAgentControllerEvent {
    using NavMeshAgentControllerEvent::NavMeshAgentControllerEvent;
};

/// Walks the navigation-mesh agent on its object, or below it, to a target, and can turn it to the target's heading
/// on arrival or to face a point. A walk's promise resolves when it is over, is cancelled when a new walk replaces
/// it, and is rejected when the destination cannot be reached.
class NavMeshAgentController : public Component {
public:
    enum class NavMeshAgentState : int32_t { Idle = 0, WalkingTowardsTarget = 1 };

    static void Describe(TypeBuilder<NavMeshAgentController>& type);

    /// To where the target stands now; a later move of the target is not followed.
    Promise WalkTo(Transform& target, bool orientOnArrival);
    /// Turns about the vertical axis to face where the target stands now.
    void TurnTowards(Transform& target, float seconds);

    Ref<NavMeshAgent> Agent();
    NavMeshAgentState State() const { return state; }
    Ref<Transform> PositionTarget() const { return positionTarget; }
    Ref<Transform> OrientationTarget() const { return orientationTarget; }

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void Arrive();
    void Finish(uint64_t walk);
    void Fail(const char* reason);

    Ref<NavMeshAgent> agent;
    NavMeshAgentState state = NavMeshAgentState::Idle;
    Ref<Transform> positionTarget;
    Ref<Transform> orientationTarget;
    bool orientOnTarget = false;
    Promise promiseToReachDestination;
    /// Counts the walks, so that the turn of one that was replaced does not end its successor.
    uint64_t walks = 0;
    Tween arrivalTurn;
};

}  // namespace Praxim
