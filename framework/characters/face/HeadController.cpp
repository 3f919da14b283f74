/*
 * Turns a look target into smooth head and eyelid movement. LookAt and OnUpdate choose
 * `randomLookTarget`, the goal, while the animator's IK pass moves `lookAt` towards it and fades
 * the whole effect by `animatedBlend`, which follows `blendTarget`. OnUpdate picks new goals only
 * while `shouldReseed` is set, so an unseeded LookAt holds its point until LookAround(true) is
 * called. The eyelid levels are passed to the Expressions component, if there is one, on every
 * update.
 */
#include "framework/characters/face/HeadController.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/characters/face/Expressions.h"
#include "framework/characters/face/LipSync.h"
#include "framework/characters/model/Character.h"

namespace Praxim {
namespace {

float Now() {
    return static_cast<float>(Time::SinceSceneLoad());
}

float Uniform(float min, float max) {
    return Engine::Current().State<Random>().Range(min, max);
}

float Uniform(Vector2 range) {
    return Uniform(range.x, range.y);
}

// Smooths each axis on its own. The caller has to pass the same velocity variable each time, since
// it carries the speed from one frame to the next.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    for (int axis = 0; axis < 3; ++axis) {
        current[axis] = Praxim::SmoothDamp(current[axis], target[axis], velocity[axis], smoothTime, deltaTime);
    }
    return current;
}

/// The first call of an animator's evaluation, for one that has an IK pass on several layers.
bool FirstPassThisFrame(int64_t& lastFrame) {
    const int64_t frame = Time::FrameCount();
    // A second pass with the same delta time would advance the blend and the gaze twice in one
    // frame.
    if (frame == lastFrame) return false;
    lastFrame = frame;
    return true;
}

}  // namespace

void HeadController::Describe(TypeBuilder<HeadController>& type) {
    type.Base<Component>()
        .Field("head", &HeadController::head)
        .Field("lookAroundFromStart", &HeadController::lookAroundFromStart)
        .Field("eyelidBlendshapeName_Left", &HeadController::eyelidBlendshapeName_Left)
        .Field("eyelidBlendshapeName_Right", &HeadController::eyelidBlendshapeName_Right)
        .Field("sitting", &HeadController::sitting)
        .Field("turnTime", &HeadController::turnTime)
        .Field("turnTimeMin", &HeadController::turnTimeMin)
        .Field("turnTimeMax", &HeadController::turnTimeMax)
        .Field("blendTarget", &HeadController::blendTarget)
        .Field("lookAtSeed", &HeadController::lookAtSeed)
        .Field("idleSeedVertical", &HeadController::idleSeedVertical)
        .Field("idleSeedHorizontal", &HeadController::idleSeedHorizontal)
        .Field("focusDistance", &HeadController::focusDistance)
        .Method("LookAround", &HeadController::LookAround);
}

void HeadController::OnFirstFrame() {
    animator = GetComponent<MotionAnimator>();
    character = GetComponent<Praxim::Character>();
    expressions = GetComponent<Praxim::Expressions>();
    lipsync = GetComponent<LipSync>();
    // A head assigned beforehand wins over the animator's bone; with neither, HeadPosition falls
    // back to the object's own position. This comes before LookAround, which measures from the
    // head.
    if (!head && animator) head = animator->BoneTransform(HumanBone::Head);
    LookAround(lookAroundFromStart);
}

Vector3 HeadController::HeadPosition() const {
    return head ? head->Position() : GetTransform().Position();
}

Vector3 HeadController::Forward() const {
    return GetTransform().Rotation() * Vector3(0, 0, 1);
}

void HeadController::LookAround(bool enable) {
    if (!enable) {
        isLookingAround = false;
        shouldReseed = false;
        blendTarget = 0;
        return;
    }
    if (!isLookingAround) {
        // Coming from off, the goal and the current point both start straight ahead, so the look
        // fades in without sweeping over from an old target. When glancing is already on, the
        // present goal stays until the next change is due.
        randomLookTarget = lookAt = HeadPosition() + Forward() * 10.0f;
        blendTarget = 1;
        isLookingAround = true;
    }
    shouldReseed = true;
}

void HeadController::LookAt(Vector3 position, bool seed, float time) {
    const float now = Now();
    // Each accepted call, seeded or not, sets this wait, so a seeded call soon after an unseeded
    // one is dropped as well, leaving goal and turn time as they were.
    if (seed && now < nextSeedTime) return;
    blendTarget = 1;
    // Holds the point for at least two seconds should glancing be resumed; a caller that repeats
    // the look every frame keeps pushing this ahead.
    nextLookChange = now + 2;
    randomLookTarget = position + Vector3(0, seed ? Uniform(lookAtSeed) : 0, 0);
    turnTime = time;
    nextSeedTime = now + Uniform(1, 3);
    shouldReseed = seed;
}

void HeadController::SetSeedSizes(Vector2 idleHorizontal, Vector2 idleVertical, Vector2 lookAtRange) {
    idleSeedHorizontal = idleHorizontal;
    idleSeedVertical = idleVertical;
    lookAtSeed = lookAtRange;
}

// The angle is measured as if the point were `focusDistance` away, whatever its real distance. At
// the default 10, a point 2.68 above the head is at 15 degrees and gives 5 - 5 * 5 / 5 = 0, one
// 3.64 above is at 20 degrees and gives -5, and one 5.77 below is at 30 degrees and gives 20.
float HeadController::EyelidMinimum(Vector3 point) const {
    const float height = HeadPosition().y;
    const float angle = glm::degrees(std::atan(std::abs(point.y - height) / focusDistance));
    if (angle < 10) return 5;
    // Looking up opens the lids, beyond 15 degrees past their rest; looking down lowers them.
    return point.y > height ? 5 + (0 - 5) * (angle - 10) / 5 : 0 + 20 * (angle - 10) / 20;
}

void HeadController::OnUpdate() {
    const float now = Now();
    if (shouldReseed && blendTarget > 0.1f && now >= nextLookChange) {
        nextLookChange = now + Uniform(1, 10);
        const Quaternion rotation = GetTransform().Rotation();
        const Vector3 right = rotation * Vector3(1, 0, 0);
        const Vector3 up = rotation * Vector3(0, 1, 0);
        const Ref<Camera> camera = Camera::Main();
        if (lipsync && lipsync->IsAudioPlaying() && camera) {
            // With the default seed the vertical offset runs from -0.2 to 0, so a speaker looks
            // level with the camera or slightly below it, never above.
            randomLookTarget =
                camera->GetTransform().Position() + right * Uniform(lookAtSeed) + up * Uniform(lookAtSeed.x, 0);
        } else {
            randomLookTarget = HeadPosition() + Forward() * focusDistance + right * Uniform(idleSeedHorizontal) +
                               up * Uniform(idleSeedVertical);
        }
        turnTime = Uniform(turnTimeMin, turnTimeMax);
    }
    if (expressions) {
        // Uses the smoothed point rather than the goal, so the lids move along with the gaze
        // instead of jumping ahead of it.
        const float minimum = EyelidMinimum(lookAt);
        expressions->SetBlendShapeMinimumLevel(eyelidBlendshapeName_Left, minimum);
        expressions->SetBlendShapeMinimumLevel(eyelidBlendshapeName_Right, minimum);
    }
}

void HeadController::OnAnimatorIK(int) {
    if (!animator) animator = GetComponent<MotionAnimator>();
    if (!animator || !FirstPassThisFrame(lastIkFrame)) return;
    const float deltaTime = Time::DeltaTime();
    animatedBlend = Praxim::SmoothDamp(animatedBlend, blendTarget, blendSpeed, 0.5f, deltaTime);
    // Below this blend no look is requested and `lookAt` stands still, which cuts off the long
    // tail of the fade towards zero.
    if (animatedBlend <= 0.1f) return;
    if (sitting) {
        animator->SetLookAtWeight(animatedBlend, 0, headWeight >= 0 ? headWeight : 1, 1);
    } else {
        animator->SetLookAtWeight(animatedBlend, 0, headWeight >= 0 ? headWeight : 0.5f, 1, 0.75f);
    }
    lookAt = SmoothDamp(lookAt, randomLookTarget, headVelocity, turnTime, deltaTime);
    animator->SetLookAtPosition(lookAt);
}

}  // namespace Praxim
