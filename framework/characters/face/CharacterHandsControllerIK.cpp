/*
 * Blends a character's hands towards target transforms by feeding position and rotation goals to
 * the animator. Each evaluation raises or lowers two weights by the frame time, depending on
 * ikEnabled, and then hands both to each hand that has a target. The held object appears when the
 * reach begins and disappears when the position weight is back at 0.
 */
#include "framework/characters/face/CharacterHandsControllerIK.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Praxim {

void CharacterHandsControllerIK::Describe(TypeBuilder<CharacterHandsControllerIK>& type) {
    type.Base<Component>()
        .Field("rightHandObject", &CharacterHandsControllerIK::rightHandObject)
        .Field("leftHandObject", &CharacterHandsControllerIK::leftHandObject)
        .Field("position", &CharacterHandsControllerIK::position)
        .Field("rotation", &CharacterHandsControllerIK::rotation)
        .Field("ikEnabled", &CharacterHandsControllerIK::ikEnabled)
        .Field("objectInHand", &CharacterHandsControllerIK::objectInHand);
}

void CharacterHandsControllerIK::OnFirstFrame() {
    weightPosition = 0;
    // Rotation starts a tenth ahead of position: after half a second of reaching, the weights are
    // about 0.6 and 0.5.
    weightRotation = 0.1f;
    animator = GetComponent<MotionAnimator>();
}

void CharacterHandsControllerIK::OnAnimatorIK(int) {
    // The weights grow by the frame time on each call that gets through, so a second layer's pass
    // in the same frame would double the pace.
    if (!animator || !FirstPassThisFrame()) return;
    const float deltaTime = Time::DeltaTime();
    if (ikEnabled) {
        if (objectInHand) objectInHand->SetActive(true);
        weightPosition += deltaTime;
        weightRotation += deltaTime;
        // Set on reaching and left set on release, so the goals are still sent while the weights
        // fall and the hands ease back.
        position = true;
        rotation = true;
    } else {
        if (weightPosition > 0) {
            weightPosition -= deltaTime;
            weightRotation -= deltaTime;
        }
        weightPosition = std::max(weightPosition, 0.0f);
        weightRotation = std::max(weightRotation, 0.0f);
        // Hidden only once the position weight has reached 0, so the object stays visible while
        // the hands withdraw.
        if (weightPosition == 0 && objectInHand) objectInHand->SetActive(false);
    }
    const auto reach = [&](const Ref<Transform>& target, IKGoal goal) {
        // A hand without a target gets no goal, which allows a hold with one hand.
        if (!target) return;
        if (position) {
            animator->SetIKPositionWeight(goal, weightPosition);
            animator->SetIKPosition(goal, target->Position());
        }
        if (rotation) {
            animator->SetIKRotationWeight(goal, weightRotation);
            animator->SetIKRotation(goal, target->Rotation());
        }
        weightPosition = std::min(weightPosition, 1.0f);
        weightRotation = std::min(weightRotation, 1.0f);
    };
    reach(rightHandObject, IKGoal::RightHand);
    reach(leftHandObject, IKGoal::LeftHand);
}

bool CharacterHandsControllerIK::FirstPassThisFrame() {
    const int64_t frame = Time::FrameCount();
    if (frame == lastIkFrame) return false;
    lastIkFrame = frame;
    return true;
}

}  // namespace Praxim
