/*
 * Moves and aims a character by passing values between a navigation agent, an animator and a few
 * helper objects. UpdateAnimator turns the agent's desired velocity into the "Speed" and "Angle"
 * parameters, and OnAnimatorMove returns the animation's displacement to the agent as a velocity
 * and turns the body by the same angle. UpdateLookAt smooths a look point that OnAnimatorIK gives
 * to the animator, while TrackEyes aims at the unsmoothed goal. OnAwake has to run first, because
 * UpdateLookAt uses the helpers it creates without checking them. Dialog events switch the active
 * head settings between two sets.
 */
#include "framework/characters/rig/FuseCharacterSetup.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim {
namespace {

Random& Dice() {
    return Engine::Current().State<Random>();
}

float Uniform(float extent) {
    return Dice().Range(-extent, extent);
}

/// A damped step that never moves faster than `maxSpeed`.
float Damp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    // With a smooth time of 0.5 and a limit of 600, the target may lie at most 300 from the
    // current value; a farther one is pulled in to that distance, which bounds the speed. The
    // limit must not be negative, or the clamp's bounds would cross.
    const float maxChange = maxSpeed * smoothTime;
    const float clamped = std::clamp(target, current - maxChange, current + maxChange);
    return SmoothDamp(current, clamped, velocity, smoothTime, deltaTime);
}

float DampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Aims at the equivalent angle nearest to the current one: from 350 to 10 the target becomes
    // 370, a step of 20 rather than a swing of 340 the other way.
    return Damp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 DampVector(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    Vector3 result;
    // The speed limit holds for each axis separately, not for the length of the vector.
    for (int i = 0; i < 3; ++i) result[i] = Damp(current[i], target[i], velocity[i], smoothTime, maxSpeed, deltaTime);
    return result;
}

/// The rotation whose forward (+z) runs along the direction, with its up towards the world's.
Quaternion LookRotation(Vector3 direction) {
    // A direction of almost no length has no heading and can't be normalized, so it gives the
    // identity rotation.
    if (glm::dot(direction, direction) < 1e-12f) return {1, 0, 0, 0};
    const Vector3 forward = glm::normalize(direction);
    // A nearly vertical forward is parallel to the world's up and would leave no sideways axis to
    // build from, so z serves as up there.
    const Vector3 up = std::abs(forward.y) > 0.9999f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    return glm::quatLookAtLH(forward, up);
}

/// Past 180 degrees an angle counts from the other side.
float Folded(float degrees) {
    // 350 gives 10 and 190 gives 170, so the result can be compared with a cutoff on either side.
    // A negative angle is returned unchanged.
    return degrees > 180 ? std::abs(360 - degrees) : degrees;
}

}  // namespace

void FuseCharacterSetup::Describe(TypeBuilder<FuseCharacterSetup>& type) {
    type.Base<CharacterSetup>()
        .Field("newCharacterSystem", &FuseCharacterSetup::newCharacterSystem)
        .Field("turnTime_n", &FuseCharacterSetup::turnTime_n)
        .Field("maxVelocity_n", &FuseCharacterSetup::maxVelocity_n)
        .Field("turnWeight_n", &FuseCharacterSetup::turnWeight_n)
        .Field("randomLook_n", &FuseCharacterSetup::randomLook_n)
        .Field("upDown_n", &FuseCharacterSetup::upDown_n)
        .Field("leftRight_n", &FuseCharacterSetup::leftRight_n)
        .Field("turnTime_d", &FuseCharacterSetup::turnTime_d)
        .Field("maxVelocity_d", &FuseCharacterSetup::maxVelocity_d)
        .Field("turnWeight_d", &FuseCharacterSetup::turnWeight_d)
        .Field("randomLook_d", &FuseCharacterSetup::randomLook_d)
        .Field("upDown_d", &FuseCharacterSetup::upDown_d)
        .Field("leftRight_d", &FuseCharacterSetup::leftRight_d)
        .Field("eyeTrackingCutoffAngleHor", &FuseCharacterSetup::eyeTrackingCutoffAngleHor)
        .Field("eyeTrackingCutoffAngleVer", &FuseCharacterSetup::eyeTrackingCutoffAngleVer)
        .Field("eyeTrackingSpeed", &FuseCharacterSetup::eyeTrackingSpeed)
        .Field("speedDampTime", &FuseCharacterSetup::speedDampTime)
        .Field("directionResponseTime", &FuseCharacterSetup::directionResponseTime)
        .Property("ApplyAnimationToRoot", &FuseCharacterSetup::ApplyAnimationToRoot,
                  &FuseCharacterSetup::SetApplyAnimationToRoot);
}

void FuseCharacterSetup::OnDestroyed() {
    // The helpers are null until OnAwake has run, hence the check. The shared container stays,
    // since helpers of other rigs may hang under it.
    for (const Ref<SceneObject>& helper : {desiredPosObject, desiredDirObject, currentDirObject})
        if (helper) helper->Destroy();
}

void FuseCharacterSetup::OnAwake() {
    speed = angle = 0;
    animatorSpeedId = MotionAnimator::StringToHash("Speed");
    animatorAngleId = MotionAnimator::StringToHash("Angle");
    const Ref<Transform> eye = animator ? animator->BoneTransform(HumanBone::LeftEye) : nullptr;
    // Only the eye's height at this moment is kept, and EyePoint adds it straight up in world
    // space. Without an animator or a left eye bone it is zero, and the eye point falls on the
    // character's own position.
    upToEye = {0, eye ? GetTransform().InverseTransformPoint(eye->Position()).y : 0, 0};
    desiredHeadLookAtPosition = currentHeadLookAtPosition = GetTransform().TransformVector({0, 0, 1}) * 10.0f;
    TakeWalkingSet();
    inDialog = false;

    // One container holds the helpers of every such rig.
    fuseAssistantTransforms = Scenes::Find("FuseAssistantTransforms");
    // The container is looked up by name, so the first rig to wake creates it and later ones find
    // it.
    if (!fuseAssistantTransforms) fuseAssistantTransforms = SceneObject::Create("FuseAssistantTransforms");
    // The helpers hang under the container and not under the character, so a turn of the body
    // doesn't rotate them. That matters for currentDirObject, whose world rotation carries the
    // head's smoothing from one frame to the next.
    const auto helper = [&](const char* suffix) {
        const Ref<SceneObject> made = SceneObject::Create(Object().Name() + suffix);
        made->GetTransform().SetPosition(GetTransform().Position());
        made->SetParent(fuseAssistantTransforms, Keep::WorldPlacement);
        return made;
    };
    desiredPosObject = helper("_DesiredPos");
    desiredDirObject = helper("_DesiredDir");
    currentDirObject = helper("_CurrentDir");

    EventBus::Subscribe<DialogEvent::Start>({this, &FuseCharacterSetup::OnDialogStart});
    // The end handler doesn't ask whose dialog it was: any dialog's end brings back the walking
    // set.
    EventBus::Subscribe<DialogEvent::End>({this, [this](DialogEvent::End&) {
                                               TakeWalkingSet();
                                               inDialog = false;
                                           }});
}

void FuseCharacterSetup::TakeWalkingSet() {
    TakeSet(turnTime_n, maxVelocity_n, turnWeight_n, randomLook_n, upDown_n, leftRight_n);
}

void FuseCharacterSetup::TakeDialogSet() {
    TakeSet(turnTime_d, maxVelocity_d, turnWeight_d, randomLook_d, upDown_d, leftRight_d);
}

// The values are copied, so editing a setting field shows only after the next switch of sets. The
// weight goes to newTurnWeight, which UpdateLookAt approaches gradually, so a switch doesn't make
// the head snap.
void FuseCharacterSetup::TakeSet(float time, float velocity, float weight, bool random, float vertical,
                                 float horizontal) {
    turnTime = time;
    maxVelocity = velocity;
    newTurnWeight = weight;
    randomLook = random;
    upDown = vertical;
    leftRight = horizontal;
}

void FuseCharacterSetup::OnDialogStart(DialogEvent& message) {
    const auto* event = dynamic_cast<const DialogEvent::DialogCharacterEvent*>(&message);
    // CurrentNpc is tested for null before the comparison, so that an event without an NPC can't
    // match a character for which Of gives null.
    if (!event || !event->CurrentNpc || event->CurrentNpc != CharacterInDialog::Of(character)) return;
    TakeDialogSet();
    inDialog = true;
}

// Turning this on clears only updateDirection, because the root branch of OnAnimatorMove returns
// before it would read updateVelocity. Turning it off sets both again, and UpdateAnimator then
// decides on updateVelocity anew.
void FuseCharacterSetup::SetApplyAnimationToRoot(bool value) {
    applyAnimationToRoot = value;
    if (value) {
        updateDirection = false;
    } else {
        updateVelocity = updateDirection = true;
    }
}

// Gives the point ten units away in the direction of the given one: from the origin, (0, 0, 3)
// becomes (0, 0, 10). A point on the character itself gives the character's position, for which
// TurnAngleTo returns 0.
Vector3 FuseCharacterSetup::TowardsTen(Vector3 point) const {
    const Vector3 position = GetTransform().Position();
    const Vector3 offset = point - position;
    return glm::dot(offset, offset) < 1e-12f ? position : position + glm::normalize(offset) * 10.0f;
}

// Lifts the agent's stop and the walkingAllowed flag that StopMoving sets. It leaves
// isNavigationStopped alone, so both align overloads clear that themselves.
void FuseCharacterSetup::ResumeWalking() {
    if (navMeshAgent) navMeshAgent->SetStopped(false);
    walkingAllowed = true;
}

void FuseCharacterSetup::MoveToNavigationTarget(Vector3 position) {
    CharacterSetup::MoveToNavigationTarget(position);
    // Sends UpdateLookAt back to looking along the way, even if a look target was being followed.
    lookAtSpecificTrans = false;
    ResumeWalking();
}

void FuseCharacterSetup::MoveToNavigationTargetAndAlign(const Transform& target) {
    lookAtSpecificTrans = false;
    isNavigationStopped = false;
    if (!navMeshAgent) return Logger::Error("No NavmeshAgent!", this);
    navMeshAgent->SetDestination(target.Position());
    // The transform is kept and read again in each UpdateLookAt that has no look target, so the
    // look point follows it if it moves. The destination and positionToTurnTo are fixed at this
    // call.
    alignmentTrans = const_cast<Transform*>(&target);
    positionToTurnTo = target.Position() + target.TransformVector({0, 0, 1}) * 10.0f;
    ResumeWalking();
}

void FuseCharacterSetup::MoveToNavigationTargetAndAlign(Vector3 position, Vector3 direction) {
    isNavigationStopped = false;
    if (!navMeshAgent) return Logger::Error("No NavmeshAgent!", this);
    navMeshAgent->SetDestination(position);
    positionToTurnTo = position + direction * 10.0f;
    ResumeWalking();
}

void FuseCharacterSetup::Teleport(const Transform& target) {
    // The agent is off while the transform jumps and on again before the destination is set. The
    // destination is the spot just reached, so the character stands there and turns as the target
    // does.
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    GetTransform().SetPosition(target.Position());
    GetTransform().SetRotation(target.Rotation());
    if (navMeshAgent) navMeshAgent->SetEnabled(true);
    MoveToNavigationTargetAndAlign(target);
}

void FuseCharacterSetup::StopMoving() {
    isNavigationStopped = true;
    if (navMeshAgent) navMeshAgent->SetStopped(true);
    walkingAllowed = false;
}

void FuseCharacterSetup::LookAtTrans(Ref<Transform> target, bool eyeLogic) {
    lookAtSpecificTrans = true;
    // Drops the glance offset drawn for the previous target, so the head starts out aimed straight
    // at the new one.
    tweekLookVector = {};
    SetCurrentLookAtTransform(std::move(target));
    useEyeLogic = eyeLogic;
}

void FuseCharacterSetup::StartLookAt(Ref<Transform> target) {
    // The argument is moved away in the next call, so a copy is kept to read the position from. A
    // null target leaves the body's turning point as it was.
    const Ref<Transform> kept = target;
    LookAtTrans(std::move(target), true);
    if (kept) positionToTurnTo = TowardsTen(kept->Position());
}

// No turning point is set here; UpdateAnimator takes it from CurrentLookAtTransform once the
// character stands.
void FuseCharacterSetup::StartLookAt(LookAtGetter getter) {
    CharacterSetup::StartLookAt(std::move(getter));
    lookAtSpecificTrans = true;
    useEyeLogic = true;
    tweekLookVector = {};
}

void FuseCharacterSetup::StopLookAt() {
    lookAtSpecificTrans = false;
    useEyeLogic = false;
    // The target goes too, or the body would keep turning to it at every stop.
    CharacterSetup::StopLookAt();
}

void FuseCharacterSetup::AlignTo(const Transform& target) {
    positionToTurnTo = TowardsTen(target.Position());
}

float FuseCharacterSetup::TurnAngleTo(Vector3 point) const {
    Vector3 a = point - GetTransform().Position();
    a.y = 0;
    if (glm::dot(a, a) < 1e-12f) return 0;
    a = glm::normalize(a);
    const Vector3 b = glm::normalize(GetTransform().TransformVector({0, 0, 1}));
    const Vector3 up(0, 1, 0);
    // For a point to the right, a is (1, 0, 0) and b is (0, 0, 1); their cross product is (0, -1,
    // 0), atan2(-1, 0) is -90 degrees, and the minus sign makes it 90.
    return -std::atan2(glm::dot(up, glm::cross(a, b)), glm::dot(a, b)) * 57.29578f;
}

Vector3 FuseCharacterSetup::EyePoint() const {
    return GetTransform().Position() + upToEye;
}

void FuseCharacterSetup::UpdateAnimator() {
    if (!animator || !navMeshAgent) return;
    const float dt = Time::DeltaTime();
    if (IsAtDestination()) {
        // Stops OnAnimatorMove from sending velocities to the agent while the character stands.
        updateVelocity = false;
        animator->SetFloat(animatorSpeedId, 0, speedDampTime, dt);
        // Refreshed on every pass at the destination, so a standing character keeps turning after
        // a target that moves.
        if (const Ref<Transform> target = CurrentLookAtTransform()) positionToTurnTo = TowardsTen(target->Position());
        // A zero vector stands for no turning point; the animator's "Angle" then keeps its last
        // value.
        if (updateDirection && positionToTurnTo != Vector3()) {
            angle = TurnAngleTo(positionToTurnTo);
            animator->SetFloat(animatorAngleId, angle);
        }
        firstAnglePass = true;
        return;
    }
    updateVelocity = true;
    const Vector3 desired = navMeshAgent->DesiredVelocity();
    const Vector3 local = GetTransform().InverseTransformVector(desired);
    // In local space, straight ahead gives 0, a velocity to the right gives 90 and one to the left
    // gives -90. A zero velocity also gives 0.
    angle = std::atan2(local.x, local.z) * 180 / 3.14159f;
    // The first walking pass after a stand computes the angle but doesn't send it to the animator;
    // sending starts with the second pass.
    if (firstAnglePass) {
        firstAnglePass = false;
    } else {
        animator->SetFloat(animatorAngleId, angle);
    }
    if (walkingAllowed) {
        speed = glm::length(desired);
        animator->SetFloat(animatorSpeedId, speed, speedDampTime, dt);
    } else {
        animator->SetFloat(animatorSpeedId, 0, speedDampTime, dt);
    }
}

void FuseCharacterSetup::OnAnimatorMove() {
    if (!animator) return;
    const float dt = Time::DeltaTime();
    if (applyAnimationToRoot) {
        // Only the rotation is applied to the transform here, while the displacement reaches the
        // agent as a velocity: 0.03 units in 0.02 seconds are sent as 1.5 per second.
        if (navMeshAgent && dt > 0) navMeshAgent->SetVelocity(animator->DeltaPosition() / dt);
        GetTransform().SetRotation(GetTransform().Rotation() * animator->DeltaRotation());
        return;
    }
    if (navMeshAgent && navMeshAgent->IsActiveAndEnabled() && updateVelocity && std::isfinite(dt) && dt >= 0) {
        const Vector3 velocity = animator->DeltaPosition() / dt;
        // The frame time may be zero in this branch, and the division then gives infinity or NaN,
        // which must not reach the agent.
        if (std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z))
            navMeshAgent->SetVelocity(velocity);
    }
    if (updateDirection) {
        // An angle of 90 with a response time of 0.4 and a frame of 0.02 seconds turns the body by
        // 4.5 degrees. The response time must not be zero. The turn is multiplied on the left, so
        // it runs about the world's vertical even if the body is tilted.
        const float turn = angle / directionResponseTime * dt;
        GetTransform().SetRotation(glm::angleAxis(glm::radians(turn), Vector3(0, 1, 0)) * GetTransform().Rotation());
    }
}

void FuseCharacterSetup::UpdateLookAt() {
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;
    const Transform& self = GetTransform();
    const Vector3 right = glm::normalize(self.TransformVector({1, 0, 0}));
    const Vector3 forward = glm::normalize(self.TransformVector({0, 0, 1}));
    const Vector3 up(0, 1, 0);

    const Ref<Transform> target = CurrentLookAtTransform();
    if (lookAtSpecificTrans && target) {
        if (randomLook) {
            if (tweekLookTimer < 0) {
                tweekLookVector = right * Uniform(leftRight) + up * Uniform(upDown);
                tweekLookTimer = static_cast<float>(Dice().Range(5, 7));
            } else {
                tweekLookTimer -= dt;
            }
            if (inDialog) {
                if (tweekLookEyeTimer < 0) {
                    // This is only a goal for the eyes; the frames after the draw damp
                    // tweekLookEyeVector towards it.
                    tweekLookEyeVectorDesired = right * Uniform(0.05f) + up * Uniform(0.05f);
                    tweekLookEyeTimer = static_cast<float>(Dice().Range(2, 4));
                } else {
                    tweekLookEyeVector =
                        DampVector(tweekLookEyeVector, tweekLookEyeVectorDesired, velEyeVector, 0.1f, 500, dt);
                    tweekLookEyeTimer -= dt;
                }
            }
        } else {
            tweekLookVector = tweekLookEyeVector = {};
        }
        desiredHeadLookAtPosition = target->Position();
    } else {
        // Ahead, at eye height: past the last corner of a longer path, else in front of where it is to stand.
        const Vector3 standing = (alignmentTrans ? alignmentTrans->Position() +
                                                       glm::normalize(alignmentTrans->TransformVector({0, 0, 1})) * 2.0f
                                                 : self.Position() + forward * 2.0f) +
                                 upToEye;
        desiredHeadLookAtPosition = standing;
        if (!IsAtDestination() && navMeshAgent) {
            const std::vector<Vector3> corners = navMeshAgent->PathCorners();
            if (corners.size() > 2) {
                const Vector3 last = corners.back();
                const Vector3 towards = last - self.Position();
                if (glm::dot(towards, towards) > 1e-12f)
                    desiredHeadLookAtPosition = last + glm::normalize(towards) * 2.0f + upToEye;
            }
        }
        if (randomLook && tweekLookTimer < 0) {
            tweekLookVector = Vector3(1, 0, 0) * Uniform(leftRight) + up * Uniform(upDown);
            tweekLookTimer = static_cast<float>(Dice().Range(2, 10));
        }
        // The timer also runs down while random glances are off, so a glance is drawn at once if
        // they come on after it has passed zero.
        tweekLookTimer -= dt;
    }

    const Vector3 eye = EyePoint();
    Transform& desired = desiredDirObject->GetTransform();
    desired.SetPosition(eye);
    desired.SetRotation(LookRotation(desiredHeadLookAtPosition + tweekLookVector - eye));

    Transform& current = currentDirObject->GetTransform();
    const Vector3 aim = desired.EulerAngles(), now = current.EulerAngles();
    // Pitch and yaw are damped separately, each the shorter way round, and roll is held at zero so
    // the head never tilts sideways.
    current.SetEulerAngles({DampAngle(now.x, aim.x, velAngleX, turnTime, maxVelocity, dt),
                            DampAngle(now.y, aim.y, velAngleY, turnTime, maxVelocity, dt), 0});
    current.SetPosition(eye);

    // The weight begins at 0, so the head's aim fades in after the start.
    currentTurnWeight = Damp(currentTurnWeight, newTurnWeight, velTurnWeight, turnTime, maxVelocity, dt);
    // Puts the look point on the smoothed direction but at the goal's distance: with a goal 4
    // units away, it stays 4 units from the eye while the direction still lags behind.
    currentHeadLookAtPosition =
        eye + glm::normalize(current.TransformVector({0, 0, 1})) * glm::distance(eye, desiredHeadLookAtPosition);
    desiredPosObject->GetTransform().SetPosition(currentHeadLookAtPosition);
}

void FuseCharacterSetup::OnAnimatorIK(int) {
    if (!animator) return;
    animator->SetLookAtWeight(currentTurnWeight, 0, 0.8f, 0);
    animator->SetLookAtPosition(currentHeadLookAtPosition);
}

void FuseCharacterSetup::OnLateUpdate() {
    if (useEyeLogic) TrackEyes();
}

void FuseCharacterSetup::TrackEyes() {
    if (!animator) return;
    const Ref<Transform> leftEye = animator->BoneTransform(HumanBone::LeftEye);
    const Ref<Transform> rightEye = animator->BoneTransform(HumanBone::RightEye);
    const Ref<Transform> head = animator->BoneTransform(HumanBone::Head);
    if (!leftEye || !rightEye || !head) return;
    // Without this seed the first blend would start from the identity rotation and swing the eyes.
    if (!eyesSeeded) {
        previousLeftEyeRotation = leftEye->Rotation();
        previousRightEyeRotation = rightEye->Rotation();
        eyesSeeded = true;
    }

    // The head's tweekLookVector is left out, so the eyes stay near the target while the head
    // glances aside.
    const Vector3 goal = desiredHeadLookAtPosition + tweekLookEyeVector;
    bool tracking = false;
    if (lookAtSpecificTrans) {
        // Measures how far the head is turned from the line between the left eye and the goal, and
        // the result decides for both eyes. With the default cutoffs, a yaw of 345 folds to 15 and
        // passes the limit of 20, while a pitch of 346 folds to 14 and fails the limit of 13.
        const Vector3 angles = ToEuler(glm::inverse(LookRotation(goal - leftEye->Position())) * head->Rotation());
        tracking = Folded(angles.x) <= eyeTrackingCutoffAngleVer && Folded(angles.y) <= eyeTrackingCutoffAngleHor;
    }
    const auto aim = [&](const Transform& eye) {
        // With no target in range the aim is the bone's present rotation, so the eyes ease back to
        // it instead of jumping.
        if (!tracking) return eye.Rotation();
        // Eyes of the newer models look along an axis turned a quarter about their vertical.
        const Quaternion look = LookRotation(goal - eye.Position());
        return newCharacterSystem ? look * FromEuler({0, 90, 0}) : look;
    };
    // A frame of 0.02 seconds at speed 10 covers 0.2 of the remaining turn. The clamp keeps a long
    // frame from overshooting: 0.25 seconds would otherwise give 2.5.
    const float step = std::clamp(Time::DeltaTime() * eyeTrackingSpeed, 0.0f, 1.0f);
    previousLeftEyeRotation = glm::slerp(previousLeftEyeRotation, aim(*leftEye), step);
    previousRightEyeRotation = glm::slerp(previousRightEyeRotation, aim(*rightEye), step);
    leftEye->SetRotation(previousLeftEyeRotation);
    rightEye->SetRotation(previousRightEyeRotation);
}

}  // namespace Praxim
