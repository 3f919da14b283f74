/*
 * Moves a character through a test scene and shows on labels what it is doing. OnFirstFrame finds
 * the agent and animator and sends the walker off; from then on the agent's velocity drives the
 * animation, and OnAnimatorIK eases the look and reach weights that Doing turns into words. A tap
 * reaches the same WalkTo as the starting destination, so both replace the target and its name
 * together.
 */
#include "tools/drive/program/WalkSample.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/events/PointerData.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/text/TextGraphic.h"

namespace Praxim {
namespace {

/// How quickly the walk follows the agent's speed, and the camera the walker.
constexpr float SpeedDamping = 0.15f, FollowPerSecond = 3;
/// Where the head of a character stands above its feet, for a look at one without bones.
constexpr float HeadHeight = 1.6f;

}  // namespace

// The agent and animator are not among the fields because OnFirstFrame takes them from the
// walker's own object.
void WalkSample::Describe(TypeBuilder<WalkSample>& type) {
    type.Base<Component>()
        .Field("destination", &WalkSample::destination)
        .Field("lookAt", &WalkSample::lookAt)
        .Field("lookDistance", &WalkSample::lookDistance)
        .Field("reach", &WalkSample::reach)
        .Field("reachDistance", &WalkSample::reachDistance)
        .Field("trigger", &WalkSample::trigger)
        .Field("report", &WalkSample::report)
        .Field("status", &WalkSample::status)
        .Field("follow", &WalkSample::follow);
}

void WalkSample::OnFirstFrame() {
    agent = GetComponent<NavMeshAgent>();
    animator = GetComponent<MotionAnimator>();
    // Either one may be missing after this return, which is why OnUpdate tests both again.
    if (!agent || !animator) {
        Logger::Error(fmt::format("The walker \"{}\" needs a navigation agent and a motion animator.", Object().Name()),
                      this);
        return;
    }
    // The camera's starting place relative to the walker becomes the offset that OnLateUpdate
    // holds it to.
    if (follow) followOffset = follow->GetTransform().Position() - GetTransform().Position();
    // With no destination the walker stands until a tap calls WalkTo.
    if (!destination.empty()) {
        const Ref<SceneObject> place = Scenes::Find(destination);
        if (!place) {
            Logger::Error(fmt::format("The walker \"{}\" is sent to \"{}\", which is no place of the scene.",
                                      Object().Name(), destination),
                          this);
        } else {
            WalkTo(place->GetTransform().Position(), destination);
        }
    }
    // Shows both counts at zero before anything has touched the trigger.
    Report();
}

void WalkSample::WalkTo(Vector3 point, std::string name) {
    target = point;
    where = std::move(name);
    if (agent && !agent->SetDestination(point)) {
        Logger::Error(
            fmt::format("The walker \"{}\" cannot walk to {} {} {}.", Object().Name(), point.x, point.y, point.z),
            this);
    }
}

void WalkSample::OnUpdate() {
    if (!agent || !animator) return;
    // The damping spreads a sudden change of speed over several frames, so the blend between
    // standing and walking does not jump.
    animator->SetFloat("Speed", glm::length(agent->Velocity()), SpeedDamping, Time::DeltaTime());
}

void WalkSample::OnLateUpdate() {
    if (status) status->SetText(Doing());
    if (!follow) return;
    Transform& camera = follow->GetTransform();
    const Vector3 wanted = GetTransform().Position() + followOffset;
    // The exponential makes the pace independent of the frame rate. At 60 frames a second each
    // frame closes about 4.9% of the gap, and after one second about 95% is closed, as it would be
    // at 30 frames.
    const float share = 1 - std::exp(-FollowPerSecond * Time::DeltaTime());
    camera.SetPosition(glm::mix(camera.Position(), wanted, share));
}

float WalkSample::Ease(float weight, bool on) {
    // At 60 frames a second a step is 0.05, so a full swing takes 20 frames. The clamp lands on
    // exactly 0, which the choice of hand in OnAnimatorIK relies on.
    return std::clamp(weight + (on ? 3.0f : -3.0f) * Time::DeltaTime(), 0.0f, 1.0f);
}

void WalkSample::OnAnimatorIK(int layer) {
    // The weights ease once a frame, on the base layer's pass.
    if (layer != 0) return;
    const Vector3 at = GetTransform().Position();
    if (lookAt) {
        // A point above the feet serves until a head bone is found, so a character without an
        // animator can still be looked at.
        Vector3 head = lookAt->Position() + Vector3(0, HeadHeight, 0);
        if (const Ref<MotionAnimator> other = lookAt->Object().GetComponent<MotionAnimator>()) {
            if (const Ref<Transform> bone = other->BoneTransform(HumanBone::Head)) head = bone->Position();
        }
        // Only what is ahead and near: nobody turns their head round to someone behind them.
        const Vector2 toward(head.x - at.x, head.z - at.z);
        const Vector3 forward = GetTransform().TransformVector({0, 0, 1});
        const float distance = glm::length(toward);
        // The lower bound comes first because the last test divides by the distance. A dot product
        // above -0.2 allows up to about 101 degrees to either side, a little past the shoulder.
        const bool near = distance > 0.01f && distance < lookDistance &&
                          glm::dot(toward / distance, glm::normalize(Vector2(forward.x, forward.z))) > -0.2f;
        // The weight also eases down while the other character is out of range, so the head turns
        // back gradually.
        lookWeight = Ease(lookWeight, near);
        animator->SetLookAtWeight(lookWeight, 0.1f, 0.9f, 1, 0.5f);
        animator->SetLookAtPosition(head);
    }
    if (reach) {
        const Vector3 box = reach->Position();
        // A missing bone counts as infinitely far: that side loses to the other, and with both
        // missing the reach never starts.
        const auto distanceFrom = [&](HumanBone shoulder) {
            const Ref<Transform> bone = animator->BoneTransform(shoulder);
            return bone ? glm::distance(bone->Position(), box) : std::numeric_limits<float>::infinity();
        };
        const float right = distanceFrom(HumanBone::RightUpperArm), leftSide = distanceFrom(HumanBone::LeftUpperArm);
        // The hand on the box's side, kept while it reaches.
        if (reachWeight == 0) hand = right <= leftSide ? IKGoal::RightHand : IKGoal::LeftHand;
        reachWeight = Ease(reachWeight, std::min(right, leftSide) < reachDistance);
        animator->SetIKPosition(hand, box);
        animator->SetIKPositionWeight(hand, reachWeight);
    }
}

void WalkSample::OnTriggerEnter(Collider& other) {
    // Compared by identity, so contacts with other colliders, or with no trigger set, leave the
    // counts alone.
    if (&other != trigger.Get()) return;
    ++entered;
    Report();
}

void WalkSample::OnTriggerExit(Collider& other) {
    if (&other != trigger.Get()) return;
    ++left;
    Report();
}

std::string WalkSample::Doing() const {
    // Reaching takes precedence over looking, and looking over walking. A weight passes 0.5 about
    // a sixth of a second after it starts to rise from 0, so a brief brush with the range does not
    // change the label.
    if (reachWeight > 0.5f) return fmt::format("Reaching for: {}", reach->Object().Name());
    if (lookWeight > 0.5f) return fmt::format("Looking at: {}", lookAt->Object().Name());
    if (!agent || where.empty()) return "Standing";
    const Vector3 at = GetTransform().Position();
    // While a path is still being computed the walker has no speed yet, and without the first test
    // the label would say it was standing just after being sent off.
    const bool standing = !agent->PathPending() && glm::length(agent->Velocity()) < 0.05f;
    if (!standing) return fmt::format("Walking to: {}", where);
    // Measured on the ground plane: from (0, 0, 0) to (3, 0.2, 4) it reads 5.0 m, whatever the
    // difference in height.
    return fmt::format("Standing {:.1f} m from: {}", glm::distance(Vector2(at.x, at.z), Vector2(target.x, target.z)),
                       where);
}

void WalkSample::Report() {
    if (report) report->SetText(fmt::format("Into the break room: {} · Out: {}", entered, left));
}

void TapToWalkSample::Describe(TypeBuilder<TapToWalkSample>& type) {
    type.Base<Component>().Field("walker", &TapToWalkSample::walker);
}

void TapToWalkSample::OnPointerClick(const PointerData& pointer) {
    const Ref<Camera> camera = Camera::Main();
    if (!walker || !camera) return;
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(pointer.Position));
    // A tap whose ray hits something not tagged as floor is ignored, and the walker keeps its
    // present target.
    if (hit && hit->Object->Tag() == "Floor") walker->WalkTo(hit->Point, "the tapped spot");
}

}  // namespace Praxim
