/*
 * Ties an agent's transform to its place in the crowd of `NavMesh`. Each navigation step calls
 * `Prepare`, which hands the crowd any outside move of the transform and sets the braking speed,
 * then updates the crowd, then calls `Follow`, which writes the crowd's position back, tracks the
 * path and detects arrival. Both compare against `placed`, the position this class last set, so
 * every move made here must update it too. A destination outlives the place in the crowd, so that
 * `Place` can aim at it again after a new bake.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/navigation/NavMesh.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

// A path with more corners is cut here, and `RemainingDistance` then measures only as far as the
// last corner kept.
constexpr int MostCorners = 256;
/// Closer than this to where it stops, an agent has arrived.
constexpr float ArrivalTolerance = 0.01f;
/// Pushed further than this from where it stopped, an agent walks back.
constexpr float Rejoin = 0.1f;
/// Below this, an agent is not going anywhere it should turn to.
constexpr float TurningSpeed = 0.1f;
/// An outside move further than this is a jump, not a step, and the agent is placed anew.
constexpr float LongestStep = 1;
/// Within this many radii of the end of its path, an agent walks straight there.
constexpr float FinalApproach = 3;
/// The slowest it brakes to before it stands.
constexpr float CreepingSpeed = 0.5f;

// The pointer is good only while the point lives; a temporary lasts until the call it is passed to
// returns.
const float* Raw(const Vector3& point) {
    return &point.x;
}

Vector3 Point(const float* raw) {
    return {raw[0], raw[1], raw[2]};
}

// The exchange yields the previous point while moving `from` on to the corner. From (0, 0, 0) by
// (3, 0, 0) to (3, 0, 4) gives 3 + 4 = 7; no corners give 0.
float PathLength(Vector3 from, std::span<const Vector3> corners) {
    float length = 0;
    for (const Vector3& corner : corners) length += glm::distance(std::exchange(from, corner), corner);
    return length;
}

}  // namespace

// Fields are written through their setters, so that values set by name are clamped and reach the
// crowd like those set from code.
void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
    type.Base<Component>()
        .Field("speed", &NavMeshAgent::speed, &NavMeshAgent::SetSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::SetAcceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::SetAngularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, &NavMeshAgent::SetStoppingDistance)
        .Field("isStopped", &NavMeshAgent::stopped, &NavMeshAgent::SetStopped)
        .Method("ResetPath", &NavMeshAgent::ResetPath);
}

Vector3 NavMeshAgent::Destination() const {
    return destination.value_or(GetTransform().Position());
}

// True while waiting for a bake says only that the target is noted: `Place` looks for it on the
// mesh later, and drops it if it is not there.
bool NavMeshAgent::SetDestination(Vector3 target) {
    if (waitingForBake) {
        // Asked for before the mesh is there: the agent heads there once it is placed.
        destination = target;
        destinationPolygon = 0;
        pending = true;
        requestFrame = Time::FrameCount();
        return true;
    }
    return IsOnNavMesh() && Aim(target);
}

// Needs a place in the crowd. The target is moved to the nearest point of the mesh within the
// search extents; when there is none, nothing has been changed yet and the earlier destination
// stays in force.
bool NavMeshAgent::Aim(Vector3 target) {
    NavMesh& navigation = NavMesh::Current();
    const Vector3 extents = navigation.SearchExtents();
    dtPolyRef polygon = 0;
    Vector3 nearest;
    const dtQueryFilter* filter = navigation.crowd->getFilter(0);
    if (dtStatusFailed(navigation.query->findNearestPoly(Raw(target), Raw(extents), filter, &polygon, &nearest.x)) ||
        !polygon) {
        return false;
    }
    destination = nearest;
    destinationPolygon = polygon;
    pending = true;
    requestFrame = Time::FrameCount();
    arrived = false;
    RequestPath();
    return true;
}

// The path is held first, because either request changes the target state, after which `HoldPath`
// would copy nothing. A stopped agent asks for zero velocity and keeps its destination for when
// the stop is lifted.
void NavMeshAgent::RequestPath() {
    NavMesh& navigation = NavMesh::Current();
    HoldPath();
    if (stopped) {
        navigation.crowd->requestMoveVelocity(crowdIndex, Raw(Vector3()));
    } else {
        navigation.crowd->requestMoveTarget(crowdIndex, static_cast<dtPolyRef>(destinationPolygon), Raw(*destination));
    }
}

// A target still in the requesting state does not count, so until the crowd takes up a new
// request, `PathCorners` answers from the held path.
bool NavMeshAgent::FollowsCorridor() const {
    const unsigned char target = NavMesh::Current().crowd->getAgent(crowdIndex)->targetState;
    return target == DT_CROWDAGENT_TARGET_VALID || target == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           target == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Does nothing once the corridor no longer carries the path, so a second call cannot overwrite a
// good copy.
void NavMeshAgent::HoldPath() {
    if (!hasPath || !FollowsCorridor()) return;
    const dtPathCorridor& corridor = NavMesh::Current().crowd->getAgent(crowdIndex)->corridor;
    heldPath.assign(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
    heldEnd = Point(corridor.getTarget());
}

std::vector<Vector3> NavMeshAgent::PathCorners() const {
    if (!IsOnNavMesh() || !hasPath) return {};
    const NavMesh& navigation = NavMesh::Current();
    const dtCrowdAgent& agent = *navigation.crowd->getAgent(crowdIndex);
    // Standing, the crowd forgets the path; the agent keeps it.
    std::vector<dtPolyRef> held;
    const dtPolyRef* path = agent.corridor.getPath();
    int length = agent.corridor.getPathCount();
    Vector3 end = Point(agent.corridor.getTarget());
    if (!FollowsCorridor()) {
        // `held` is declared outside this block because `path` points into it until the query
        // below has run.
        held.assign(heldPath.begin(), heldPath.end());
        path = held.data();
        length = static_cast<int>(held.size());
        end = heldEnd;
    }
    std::vector<Vector3> corners(MostCorners);
    int count = 0;
    navigation.query->findStraightPath(agent.npos, Raw(end), path, length, &corners[0].x, nullptr, nullptr, &count,
                                       MostCorners);
    corners.resize(count);
    return corners;
}

// It is 0 without a destination, the straight distance while a path is pending, and infinity when
// none was found. The first corner is the agent's own position, so measuring from it adds nothing.
float NavMeshAgent::RemainingDistance() const {
    if (!destination) return 0;
    // A destination that no path reaches is not arrived at.
    if (!hasPath) {
        return pending ? glm::distance(GetTransform().Position(), *destination)
                       : std::numeric_limits<float>::infinity();
    }
    const std::vector<Vector3> corners = PathCorners();
    return corners.empty() ? 0 : PathLength(corners.front(), corners);
}

void NavMeshAgent::SetSpeed(float value) {
    speed = std::max(value, 0.0f);
    ApplyParameters();
}

void NavMeshAgent::SetAcceleration(float value) {
    acceleration = std::max(value, 0.0f);
    ApplyParameters();
}

Vector3 NavMeshAgent::Velocity() const {
    if (velocityOverride) return *velocityOverride;
    return IsOnNavMesh() ? Point(NavMesh::Current().crowd->getAgent(crowdIndex)->vel) : Vector3();
}

// Holds for one step: `Follow` applies and clears it. With time stopped `Follow` does not run, so
// it waits; an agent off the mesh loses it in `Prepare`.
void NavMeshAgent::SetVelocity(Vector3 value) {
    velocityOverride = value;
}

// What the crowd chose after avoidance, before acceleration limits it; `Velocity` gives the one it
// really moves with.
Vector3 NavMeshAgent::DesiredVelocity() const {
    return IsOnNavMesh() ? Point(NavMesh::Current().crowd->getAgent(crowdIndex)->nvel) : Vector3();
}

// An agent that has arrived needs no request, since it already stands at zero velocity.
void NavMeshAgent::SetStopped(bool value) {
    if (value == stopped) return;
    if (value && IsOnNavMesh()) HoldPath();
    stopped = value;
    if (IsOnNavMesh() && destination && !arrived) RequestPath();
}

void NavMeshAgent::ResetPath() {
    destination.reset();
    heldPath.clear();
    pending = hasPath = arrived = false;
    status = NavMeshPathStatus::Invalid;
    if (IsOnNavMesh()) NavMesh::Current().crowd->resetMoveTarget(crowdIndex);
}

void NavMeshAgent::OnEnabled() {
    NavMesh& navigation = NavMesh::Current();
    // Listed before it is placed, since a bake places only the agents in the list.
    navigation.Add(*this);
    waitingForBake = !navigation.IsCurrent();
    if (!waitingForBake) Place(true);
}

// The destination is dropped as well, so an agent enabled again stands until it is given a new
// one.
void NavMeshAgent::OnDisabled() {
    Leave();
    ResetPath();
    NavMesh::Current().Remove(*this);
}

// Expects the agent to be out of the crowd: when no polygon is found, `crowdIndex` must still be
// -1 for the failure to be noticed. `report` is false for attempts that may fail quietly, as when
// `Prepare` tries again.
bool NavMeshAgent::Place(bool report) {
    waitingForBake = false;
    NavMesh& navigation = NavMesh::Current();
    const Vector3 position = GetTransform().Position();
    dtPolyRef polygon = 0;
    Vector3 nearest;
    if (navigation.query) {
        const dtQueryFilter anywhere;
        navigation.query->findNearestPoly(Raw(position), Raw(navigation.SearchExtents()), &anywhere, &polygon,
                                          &nearest.x);
    }
    if (polygon) crowdIndex = navigation.Join(Raw(nearest));
    if (crowdIndex < 0) {
        if (destination) ResetPath();
        if (report) {
            Logger::Error(fmt::format("The navigation agent on \"{}\" is not on the navigation mesh at ({}, {}, {}), "
                                      "so it stays where it is and does not walk.",
                                      Object().Name(), position.x, position.y, position.z),
                          this);
        }
        // Remembered on failure too, so that `Prepare` tries again only after the object has
        // moved, not at every step.
        placed = position;
        return false;
    }
    // `Join` leaves the top speed and acceleration at 0, so without this the agent would never
    // move.
    ApplyParameters();
    placed = nearest;
    GetTransform().SetPosition(nearest);
    // Polygon references belong to one mesh, so the destination is looked up again rather than
    // requested with the old one.
    if (destination && !Aim(*destination)) ResetPath();
    return true;
}

// Keeps `destination`, which lets a rebuilt crowd or a new mesh send the agent on its way again.
void NavMeshAgent::Leave() {
    if (!IsOnNavMesh()) return;
    NavMesh::Current().crowd->removeAgent(std::exchange(crowdIndex, -1));
    hasPath = false;
}

// Undoes whatever `Brake` set. `appliedSpeed` and `finalApproach` must match what the crowd holds,
// because `Brake` skips its update when they seem unchanged.
void NavMeshAgent::ApplyParameters() {
    if (!IsOnNavMesh()) return;
    dtCrowd& crowd = *NavMesh::Current().crowd;
    dtCrowdAgentParams params = crowd.getAgent(crowdIndex)->params;
    params.maxSpeed = appliedSpeed = speed;
    params.maxAcceleration = acceleration;
    params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    finalApproach = false;
    crowd.updateAgentParameters(crowdIndex, &params);
}

void NavMeshAgent::Prepare() {
    const Vector3 position = GetTransform().Position();
    const bool moved = glm::distance(position, placed) > 1e-4f;
    if (!IsOnNavMesh()) {
        velocityOverride.reset();
        // One carried onto the mesh joins it there.
        if (moved && !waitingForBake) Place(false);
        return;
    }

    NavMesh& navigation = NavMesh::Current();
    dtCrowdAgent& agent = *navigation.crowd->getEditableAgent(crowdIndex);
    if (moved) {
        const dtQueryFilter* filter = navigation.crowd->getFilter(0);
        dtPolyRef polygon = 0;
        Vector3 nearest;
        navigation.query->findNearestPoly(Raw(position), Raw(navigation.SearchExtents()), filter, &polygon, &nearest.x);
        // A move of 3 is a jump and one of 0.5 a step. A jump to where no mesh is near is also
        // handled as a step, which keeps the agent on the mesh.
        if (polygon && glm::distance(position, placed) > LongestStep) {
            // The corridor shrinks to the polygon landed on and the walls known around the old
            // place are forgotten, so the path must be asked for again.
            agent.corridor.reset(polygon, Raw(nearest));
            agent.boundary.reset();
            agent.topologyOptTime = 0;
            if (destination && !arrived) RequestPath();
        } else {
            // A step: along the floor, stopping at walls, as if the agent had walked it.
            agent.corridor.movePosition(Raw(position), navigation.query.get(), filter);
        }
        dtVcopy(agent.npos, agent.corridor.getPos());
        placed = Point(agent.npos);
        GetTransform().SetPosition(placed);
    }
    // Taken before the crowd moves the agent, so that `Follow` can put an overriding velocity in
    // place of the crowd's own step.
    startOfStep = Point(agent.npos);
    Brake();
}

void NavMeshAgent::Brake() {
    const dtCrowdAgent& agent = *NavMesh::Current().crowd->getAgent(crowdIndex);
    if (!hasPath || arrived || stopped || agent.ncorners == 0 ||
        !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        // The crowd knows only the next few corners. Until the end is among them, the agent goes
        // at full speed with avoidance on.
        if (appliedSpeed != speed || finalApproach) ApplyParameters();
        return;
    }
    // Slow enough to stand at the stopping distance, and faster than the crowd would go near the end of a path, where
    // it slows down by itself.
    const std::span corners(reinterpret_cast<const Vector3*>(agent.cornerVerts), agent.ncorners);
    const float left = PathLength(Point(agent.npos), corners) - stoppingDistance;
    // The speed from which this deceleration stops within `left`: at 8, a distance of 1 allows 4
    // and a quarter of that allows 2.
    const float braking = std::sqrt(2 * acceleration * std::max(left, 0.0f));
    const float wanted = std::min(speed, std::max(braking, std::min(speed, CreepingSpeed)));
    const float slowDown = agent.params.radius * 2;
    const float endDistance = dtVdist2D(agent.npos, agent.cornerVerts + 3 * (agent.ncorners - 1));
    const float crowdScale = std::clamp(endDistance / slowDown, 0.1f, 1.0f);
    // The crowd scales speed down within two radii of the end, and dividing cancels that. With a
    // radius of 0.5 and the end 0.5 away the scale is 0.5, so a wanted 2 is set as 4. The lower
    // clamp limits the raise to ten times.
    const float maxSpeed = wanted / crowdScale;
    // Avoidance keeps an agent a radius from walls, so it would never reach an end beside one: the last steps go
    // straight, with the others still pushed aside.
    const bool last = endDistance < FinalApproach * agent.params.radius;
    if (std::abs(maxSpeed - appliedSpeed) < 0.01f && last == finalApproach) return;
    dtCrowd& crowd = *NavMesh::Current().crowd;
    dtCrowdAgentParams params = agent.params;
    params.maxSpeed = appliedSpeed = maxSpeed;
    finalApproach = last;
    params.updateFlags =
        last ? params.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE : params.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE;
    crowd.updateAgentParameters(crowdIndex, &params);
}

void NavMeshAgent::Follow(float deltaTime) {
    if (!IsOnNavMesh()) return;
    NavMesh& navigation = NavMesh::Current();
    dtCrowdAgent& agent = *navigation.crowd->getEditableAgent(crowdIndex);

    if (velocityOverride) {
        // Replaces the crowd's movement for this step; the corridor still keeps the result on the
        // mesh.
        const Vector3 wanted = startOfStep + *velocityOverride * deltaTime;
        agent.corridor.movePosition(Raw(wanted), navigation.query.get(), navigation.crowd->getFilter(0));
        dtVcopy(agent.npos, agent.corridor.getPos());
        dtVcopy(agent.vel, Raw(*velocityOverride));
        velocityOverride.reset();
    }
    if (const Vector3 now = Point(agent.npos); now != placed) {
        placed = now;
        GetTransform().SetPosition(placed);
    }

    const unsigned char target = agent.targetState;
    const bool working = target == DT_CROWDAGENT_TARGET_REQUESTING ||
                         target == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                         target == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    if (destination && target == DT_CROWDAGENT_TARGET_VALID) {
        hasPath = true;
        // A path is also partial when it ends on another polygon than the destination's.
        status = agent.partial || agent.corridor.getLastPoly() != destinationPolygon ? NavMeshPathStatus::Partial
                                                                                     : NavMeshPathStatus::Complete;
    } else if (destination && target == DT_CROWDAGENT_TARGET_FAILED) {
        hasPath = false;
        status = NavMeshPathStatus::Invalid;
    }
    // Stays set throughout the frame of the request, even if the crowd is not yet seen working on
    // it.
    if (pending && !working && Time::FrameCount() > requestFrame) pending = false;

    // Arrival: a known end of the path within the stopping distance.
    if (hasPath && !arrived && target == DT_CROWDAGENT_TARGET_VALID && agent.ncorners > 0 &&
        (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        const std::span corners(reinterpret_cast<const Vector3*>(agent.cornerVerts), agent.ncorners);
        if (PathLength(placed, corners) <= stoppingDistance + ArrivalTolerance) {
            // Must come before the stop below, which takes the corridor from the path; the walk
            // back measures from `heldEnd`.
            HoldPath();
            arrived = true;
            navigation.crowd->requestMoveVelocity(crowdIndex, Raw(Vector3()));
        }
    }
    // Pushed away by passers-by, it walks back.
    if (arrived && !stopped && dtVdist2D(agent.npos, Raw(heldEnd)) > stoppingDistance + Rejoin) {
        // The margin is wider than the arrival tolerance, so the state does not flicker: with a
        // stopping distance of 0.5 it arrives at 0.51 and returns beyond 0.6.
        arrived = false;
        RequestPath();
    }
    if (hasPath) Turn(deltaTime);
}

void NavMeshAgent::Turn(float deltaTime) {
    const Vector3 velocity = Velocity();
    const Vector2 heading(velocity.x, velocity.z);
    if (glm::length(heading) < TurningSpeed) return;

    Transform& transform = GetTransform();
    const Quaternion rotation = transform.Rotation();
    const Vector3 forward = rotation * Vector3(0, 0, 1);
    // Yaw 0 faces +Z and a quarter turn faces +X; `heading.y` holds the velocity's z.
    const float wanted = std::atan2(heading.x, heading.y);
    // Looking straight up or down, the yaw is taken from the object's up instead.
    const Vector3 facing = std::hypot(forward.x, forward.z) > 1e-3f ? forward : rotation * Vector3(0, 1, 0);
    const float now = std::atan2(facing.x, facing.z);
    // Takes the shorter way round: from 170 to -170 degrees the difference of -340 becomes 20.
    const float turn = std::remainder(wanted - now, 2 * std::numbers::pi_v<float>);
    const float most = glm::radians(angularSpeed) * deltaTime;
    // Multiplied from the left, the turn is about the vertical axis and keeps any tilt. At 120
    // degrees a second, a step of 0.02 seconds turns at most 2.4 degrees.
    transform.SetRotation(glm::angleAxis(std::clamp(turn, -most, most), Vector3(0, 1, 0)) * rotation);
}

}  // namespace Praxim
