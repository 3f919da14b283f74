/*
 * Drives an NPC's body by passing destinations to its navigation agent, feeding the animator its
 * speed and turning the character a little each frame. Move and look calls only store what is
 * wanted; the update then picks what to face, with a look target coming before the direction
 * requested for arrival. The component finds its agent, animator and orientation target on
 * creation, before OnAwake runs for derived rigs.
 */
#include "framework/characters/rig/CharacterSetup.h"

#include <cmath>

#include "engine/animation/MotionAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Logger.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/AITasks.h"
#include "framework/characters/face/HeadController.h"
#include "framework/characters/face/LipSync.h"

namespace Praxim {
namespace {

/// A critically damped step towards the target angle, in degrees, by the shorter way round.
float SmoothAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The remainder lies between -180 and 180, so turning from 350 to 10 gives +20 instead of
    // -340. The result is not wrapped back and may pass 360.
    const float delta = std::remainder(target - current, 360.0f);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and so keeps the step stable on long frames. From rest, with 20 degrees
    // to go, a smooth time of 0.5 and a frame of 0.1 s, x is 0.4, decay about 0.67 and the first
    // step about 1.2 degrees.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = -delta;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    return current + delta + (change + temp) * decay;
}

}  // namespace

void CharacterSetup::Describe(TypeBuilder<CharacterSetup>& type) {
    type.Base<Component>();
}

std::string CharacterSetup::CharacterName() const {
    return Object().Name();
}

std::string CharacterSetup::Archetype() const {
    return character ? character->Archetype() : std::string();
}

void CharacterSetup::OnCreated() {
    Initialize();
    OnAwake();
}

void CharacterSetup::Initialize() {
    character = GetComponent<Praxim::Character>();
    navMeshAgent = GetComponent<NavMeshAgent>();
    animator = GetComponent<MotionAnimator>();
    // A copy of a character brings its target along.
    Ref<SceneObject> target;
    for (const Ref<SceneObject>& child : Object().Children())
        if (child->Name() == "OrientationTarget") target = child;
    if (!target) target = SceneObject::Create("OrientationTarget", &Object());
    target->GetTransform().SetLocalPosition({});
    orientationTarget = &target->GetTransform();
}

void CharacterSetup::MoveToNavigationTarget(Vector3 position) {
    isNavigationStopped = false;
    // A new destination asks for no turn at the end unless it says so.
    hasLookAtDirection = false;
    // Looks again in case the agent was added after the rig was created.
    if (!navMeshAgent) navMeshAgent = GetComponent<NavMeshAgent>();
    if (!navMeshAgent) {
        Logger::Error("No NavmeshAgent!", this);
        return;
    }
    navMeshAgent->SetDestination(position);
    navMeshAgent->SetStopped(false);
}

void CharacterSetup::MoveToNavigationTargetAndAlign(const Transform& target) {
    MoveToNavigationTargetAndAlign(target.Position(), target.TransformVector({0, 0, 1}));
}

void CharacterSetup::MoveToNavigationTargetAndAlign(Vector3 position, Vector3 direction) {
    // Must come first, because it clears hasLookAtDirection, which is set again below.
    MoveToNavigationTarget(position);
    lookAtDirection = direction;
    hasLookAtDirection = true;
}

void CharacterSetup::StopMoving() {
    isNavigationStopped = true;
    if (!navMeshAgent) {
        Logger::Error("No NavmeshAgent!", this);
        return;
    }
    // On the mesh the agent is halted but not told to drop its path; off the mesh the path is
    // reset instead.
    if (navMeshAgent->IsOnNavMesh()) {
        navMeshAgent->SetStopped(true);
    } else {
        navMeshAgent->ResetPath();
    }
}

bool CharacterSetup::IsAtDestination() const {
    // A character without a working agent counts as arrived, so code waiting for the arrival does
    // not wait forever.
    if (!navMeshAgent || !navMeshAgent->IsActiveAndEnabled()) return true;
    return glm::distance(navMeshAgent->Destination(), GetTransform().Position()) <
               AIConstants::NavigationStoppingDistance &&
           !navMeshAgent->PathPending();
}

void CharacterSetup::StartLookAt(Ref<Transform> target) {
    // The getter takes precedence over the transform, so it has to be dropped for the new target
    // to count.
    currentLookAtTransform = std::move(target);
    currentLookAtGetter = nullptr;
}

void CharacterSetup::StartLookAt(LookAtGetter getter) {
    // The stored transform stays but is hidden while a getter is set, even when that getter
    // returns null.
    currentLookAtGetter = std::move(getter);
}

void CharacterSetup::StopLookAt() {
    currentLookAtGetter = nullptr;
    currentLookAtTransform = nullptr;
}

Ref<Transform> CharacterSetup::CurrentLookAtTransform() const {
    return currentLookAtGetter ? currentLookAtGetter() : currentLookAtTransform;
}

void CharacterSetup::SetCurrentLookAtTransform(Ref<Transform> value) {
    currentLookAtTransform = std::move(value);
    currentLookAtGetter = nullptr;
}

Ref<LipSync> CharacterSetup::GetLipSync() {
    if (!lipSync) lipSync = GetComponent<LipSync>();
    return lipSync;
}

Ref<HeadController> CharacterSetup::GetHeadController() {
    if (!headController) headController = GetComponent<HeadController>();
    return headController;
}

void CharacterSetup::OverrideLookAt(Vector3 position) {
    SetLookAt(position);
    lookOverride = true;
}

void CharacterSetup::SetLookAt(Vector3 position) {
    if (const Ref<HeadController> head = GetHeadController()) head->LookAt(position, false, 0.25f);
}

void CharacterSetup::StartLipsync(Ref<AudioSource> source) {
    if (const Ref<LipSync> mouth = GetLipSync(); mouth && source) mouth->StartLipsync(std::move(source));
}

void CharacterSetup::SetAnimationFlag(std::string_view parameter, bool value) {
    if (animator) animator->SetBool(parameter, value);
}

void CharacterSetup::OnUpdate() {
    UpdateAnimator();
    // While time stands still the body does not turn, but the animator still receives its speed.
    if (Time::DeltaTime() > 0) UpdateLookAt();
}

void CharacterSetup::UpdateAnimator() {
    // Speeds above 1 are capped: 0.5 is passed on as 0.5, and 3 as 1.
    if (animator && navMeshAgent) animator->SetFloat("Speed", std::min(glm::length(navMeshAgent->Velocity()), 1.0f));
}

void CharacterSetup::UpdateLookAt() {
    if (const Ref<Transform> target = CurrentLookAtTransform()) {
        // This also applies while walking, whereas the stored direction waits for arrival and then
        // holds until the next move order clears it.
        Face(target->Position());
    } else if (hasLookAtDirection && IsAtDestination()) {
        Face(GetTransform().Position() + lookAtDirection);
    }
}

void CharacterSetup::Face(Vector3 point) {
    // The orientation target looks at the point turned flat, about the vertical; the body follows its yaw.
    const Vector3 offset = point - GetTransform().Position();
    // A point less than 0.001 units away on the flat, such as one straight overhead, gives no
    // usable heading, so the body keeps its yaw.
    if (offset.x * offset.x + offset.z * offset.z < 1e-6f) return;
    // With x before z, yaw 0 points along positive z and 90 along positive x; an offset of 1 in
    // both gives 45.
    const float targetYaw = glm::degrees(std::atan2(offset.x, offset.z));
    if (orientationTarget) orientationTarget->SetEulerAngles({0, targetYaw, 0});
    const float yaw = SmoothAngle(GetTransform().EulerAngles().y, targetYaw, yVelocity, 0.5f, Time::DeltaTime());
    // Pitch and roll are set to 0, which keeps the body upright even when the target is higher or
    // lower.
    GetTransform().SetEulerAngles({0, yaw, 0});
}

}  // namespace Praxim
