#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

enum class NavMeshPathStatus {
    /// The path reaches the destination.
    Complete,
    /// The destination cannot be reached from here: the path ends at the nearest point that can.
    Partial,
    /// There is no path: no destination, or none near the mesh.
    Invalid,
};

/// Walks its object over the navigation mesh towards a destination, round obstacles and round the other agents, in
/// the navigation step of every frame and by the scaled frame time. Enabling it places it on the mesh at its object's
/// position. It turns its object towards where it goes while it has a path, and it takes an outside move of its object
/// as its own new position, kept on the mesh.
class NavMeshAgent final : public Component {
public:
    static void Describe(TypeBuilder<NavMeshAgent>& type);

    /// The point of the mesh nearest to the one asked for; the object's position when there is none.
    Vector3 Destination() const;
    /// Asks for a path there, which the next navigation step works out. Returns false, and changes nothing, when the
    /// agent is off the mesh or the point is nowhere near it. Asked for while the agent waits for the mesh to be baked,
    /// it heads there once placed.
    bool SetDestination(Vector3 target);

    /// True from `SetDestination` until the path is known, and at least until the navigation step of the next frame.
    bool PathPending() const { return pending; }
    /// Whether it has a path to follow, complete or partial. It keeps it once arrived.
    bool HasPath() const { return hasPath; }
    NavMeshPathStatus PathStatus() const { return status; }
    /// Where the path turns, from the agent's position to its end.
    std::vector<Vector3> PathCorners() const;
    /// Along the path; the straight distance to the destination while the path is pending, infinity when no path
    /// reaches the destination, and 0 without a destination.
    float RemainingDistance() const;

    /// How near to the destination it stops.
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value) { stoppingDistance = std::max(value, 0.0f); }
    /// The fastest it walks, in metres a second.
    float Speed() const { return speed; }
    void SetSpeed(float value);
    /// In metres a second per second.
    float Acceleration() const { return acceleration; }
    void SetAcceleration(float value);
    /// How fast it turns its object, in degrees a second.
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float value) { angularSpeed = std::max(value, 0.0f); }

    /// How it moved in the last navigation step.
    Vector3 Velocity() const;
    /// Makes it move so in the next navigation step instead, as root motion does: it stays on the mesh.
    void SetVelocity(Vector3 value);
    /// How it means to move, round the others, before its acceleration is taken into account.
    Vector3 DesiredVelocity() const;

    /// A stopped agent brakes and stands, keeping its path; set false, it walks on.
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value);
    /// Forgets the path and the destination.
    void ResetPath();

    /// Whether it stands on the mesh. It does not when it was enabled somewhere that the mesh does not reach.
    bool IsOnNavMesh() const { return crowdIndex >= 0; }

private:
    friend class NavMesh;

    void OnEnabled() override;
    void OnDisabled() override;

    /// Joins the crowd at its object's position. With `report`, says so when it cannot.
    bool Place(bool report);
    void Leave();
    /// Finds the point of the mesh nearest the target and asks the crowd for a path there.
    bool Aim(Vector3 target);
    void RequestPath();
    /// Around the crowd's step.
    void Prepare();
    void Follow(float deltaTime);
    void Brake();
    void Turn(float deltaTime);
    void ApplyParameters();
    /// Whether the crowd steers it along its path now, rather than standing.
    bool FollowsCorridor() const;
    /// Keeps the crowd's path before the crowd forgets it.
    void HoldPath();

    float stoppingDistance = 0;
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;
    bool stopped = false;

    int crowdIndex = -1;
    bool waitingForBake = false;
    /// Where the agent last put its object, to tell an outside move.
    Vector3 placed;

    std::optional<Vector3> destination;
    uint64_t destinationPolygon = 0;
    bool pending = false;
    int64_t requestFrame = 0;
    bool hasPath = false;
    bool arrived = false;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::optional<Vector3> velocityOverride;
    Vector3 startOfStep;
    float appliedSpeed = 0;
    bool finalApproach = false;
    std::vector<uint64_t> heldPath;
    Vector3 heldEnd;
};

}  // namespace Praxim
