/*
 * Steers a navigation agent to a target and reports how the walk ended through a promise. WalkTo
 * sets the destination and a fresh promise, OnUpdate polls the agent while the state is
 * WalkingTowardsTarget, and Arrive or Fail puts the state back to Idle. Arrive may start a turn
 * whose completion calls Finish, which resolves the promise. TurnTowards stands apart and touches
 * neither the state nor the promise.
 */
#include "framework/scene/walking/NavMeshAgentController.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Praxim {
namespace {

// Compared with a squared speed, so 0.1 stands for about 0.32 units per second.
constexpr float BrakingSpeedSquared = 0.1f;
constexpr float ArrivalTurnSeconds = 1;
/// How far short of its destination an agent with no stopping distance may come to rest and still have arrived.
constexpr float ArrivalSlack = 0.1f;

/// The local rotation that gives the transform that rotation in the world.
Quaternion ToLocal(const Transform& transform, Quaternion world) {
    const SceneObject* parent = transform.Object().ParentOrNull();
    // Undoes the parent's rotation first: under a parent turned by 90 degrees, a world yaw of 120
    // becomes a local yaw of 30.
    return parent ? glm::inverse(parent->GetTransform().Rotation()) * world : world;
}

}  // namespace

void NavMeshAgentController::Describe(TypeBuilder<NavMeshAgentController>& type) {
    type.Base<Component>();
}

Ref<NavMeshAgent> NavMeshAgentController::Agent() {
    // A failed search is not remembered, so an agent added later is found by the next call.
    if (!agent) agent = GetComponentInChildren<NavMeshAgent>(Inactive::Include);
    return agent;
}

Promise NavMeshAgentController::WalkTo(Transform& target, bool orientOnArrival) {
    // The walk that this one replaces ends quietly rather than never.
    if (promiseToReachDestination.IsPending()) promiseToReachDestination.Cancel();
    arrivalTurn.Kill();
    ++walks;
    positionTarget = target;
    orientOnTarget = orientOnArrival;
    // Must be in place before the destination is tried, because Fail rejects whatever promise is
    // pending. The caller then receives one that is already rejected.
    promiseToReachDestination = Promise();
    const Ref<NavMeshAgent> walker = Agent();
    if (!walker || !walker->SetDestination(target.Position())) {
        Fail(walker ? "The destination is nowhere near the navigation mesh." : "There is no agent to walk.");
    } else {
        state = NavMeshAgentState::WalkingTowardsTarget;
    }
    return promiseToReachDestination;
}

void NavMeshAgentController::TurnTowards(Transform& target, float seconds) {
    orientationTarget = target;
    Transform& transform = GetTransform();
    Vector3 toward = target.Position() - transform.Position();
    toward.y = 0;
    // Closer than 0.0001 units on the ground plane there is no direction to face, so no turn
    // starts.
    if (glm::dot(toward, toward) < 1e-8f) {
        orientationTarget = nullptr;
        return;
    }
    // Yaw 0 looks along +z, hence x before z: an offset of x 1, z 0 gives 90 degrees.
    const float yaw = glm::degrees(std::atan2(toward.x, toward.z));
    Tweens::LocalRotate(transform, ToLocal(transform, FromEuler({0, yaw, 0})), seconds)
        .OnComplete({this, [this] { orientationTarget = nullptr; }});
}

void NavMeshAgentController::OnUpdate() {
    if (state != NavMeshAgentState::WalkingTowardsTarget) return;
    const Ref<NavMeshAgent> walker = Agent();
    if (!walker) return Fail("The agent of the walk is gone.");
    // Until the path is computed, its status and remaining distance say nothing about this walk.
    if (walker->PathPending()) return;
    if (walker->PathStatus() == NavMeshPathStatus::Invalid) return Fail("There is no path to the destination.");
    // A stopping distance of 0 gives a limit of 0.1, and one of 2 stays 2.
    if (walker->RemainingDistance() > std::max(walker->StoppingDistance(), ArrivalSlack)) return;
    const Vector3 velocity = walker->Velocity();
    if (walker->HasPath() && glm::dot(velocity, velocity) > BrakingSpeedSquared) return;
    // Tested only once the agent is close and slow, so it walks a partial path as far as that
    // leads before the promise is rejected.
    if (walker->PathStatus() == NavMeshPathStatus::Partial) return Fail("The destination cannot be reached.");
    Arrive();
}

void NavMeshAgentController::Arrive() {
    state = NavMeshAgentState::Idle;
    EventBus::Publish<NavMeshAgentControllerEvent::DestinationReached>(Ref(*this));
    const uint64_t walk = walks;
    if (!orientOnTarget || !positionTarget) return Finish(walk);
    // The heading is read on arrival, while the position was read in WalkTo, so a target that
    // turned meanwhile gives its new heading.
    const float yaw = positionTarget->EulerAngles().y;
    Transform& transform = GetTransform();
    arrivalTurn = Tweens::LocalRotate(transform, ToLocal(transform, FromEuler({0, yaw, 0})), ArrivalTurnSeconds)
                      .OnComplete({this, [this, walk] { Finish(walk); }});
}

void NavMeshAgentController::Finish(uint64_t walk) {
    // A turn begun as walk 3 does nothing here once another WalkTo has raised the count to 4.
    if (walk != walks) return;
    positionTarget = nullptr;
    EventBus::Publish<NavMeshAgentControllerEvent::OrientationAssumedAtDestination>(Ref(*this));
    promiseToReachDestination.Resolve();
}

// Publishes no event: the rejected promise is how a caller learns of the failure.
void NavMeshAgentController::Fail(const char* reason) {
    state = NavMeshAgentState::Idle;
    positionTarget = nullptr;
    if (promiseToReachDestination.IsPending()) promiseToReachDestination.Reject(InvalidOperationException(reason));
}

void NavMeshAgentController::OnDestroyed() {
    arrivalTurn.Kill();
    // No later update will settle the promise, so whoever waits on it is released here.
    if (promiseToReachDestination.IsPending()) promiseToReachDestination.Cancel();
}

}  // namespace Praxim
