/*
 * Bends the animated skeleton towards look-at and hand goals. SolveIK turns the body, neck, head
 * and eyes and then the arms, through TurnTowards and BendToReach, working on world rotations from
 * the trunk outwards because a turned bone carries its children along. Bones it asks for are noted
 * in `bent` with their local rotation, which the next Evaluate puts back. The weights are cleared
 * at the end, so a goal serves one evaluation and must be set again for the next.
 */
#include "engine/animation/InverseKinematics.h"

#include "engine/animation/MotionAnimator.h"
#include "engine/scene/Transform.h"

namespace Praxim {
namespace {

constexpr float Tiny = 1e-6f;

float AngleBetween(Vector3 a, Vector3 b) {
    // Rounding can push the dot product slightly past 1, where acos gives no number.
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

}  // namespace

Quaternion TurnTowards(Vector3 from, Vector3 to, float share, float limitDegrees) {
    // A vector without length has no direction to turn from or to; the result is then the
    // identity, written with w first.
    if (glm::length(from) < Tiny || glm::length(to) < Tiny || share <= 0) return {1, 0, 0, 0};
    Vector3 axis = glm::cross(from, to);
    // The limit applies before the share: 120 degrees with a limit of 90 and a share of 0.5 turns
    // by 45, not 60.
    const float angle = std::min(AngleBetween(from, to), glm::radians(limitDegrees));
    // The cross product vanishes for equal and for opposite directions alike, and the dot product
    // tells them apart.
    if (glm::length(axis) < Tiny) {
        if (glm::dot(from, to) > 0) return {1, 0, 0, 0};
        // Straight behind: any axis across the direction serves.
        axis = glm::cross(from, std::abs(from.y) < 0.9f * glm::length(from) ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
    }
    return glm::angleAxis(angle * std::min(share, 1.0f), glm::normalize(axis));
}

void BendToReach(Transform& upper, Transform& lower, Transform& end, Vector3 target, Vector3 bendHint) {
    const Vector3 a = upper.Position(), b = lower.Position(), c = end.Position();
    const float first = glm::length(b - a), second = glm::length(c - b);
    if (first < Tiny || second < Tiny) return;
    // Keeps the three lengths a real triangle: bones of 3 and 2 can span from just over 1 to just
    // under 5, however near or far the target is.
    const float reach = std::clamp(glm::length(target - a), std::abs(first - second) + 1e-4f, first + second - 1e-4f);

    // The elbow first, so that the chain spans the distance; the law of cosines gives its angle.
    const float wanted =
        std::acos(std::clamp((first * first + second * second - reach * reach) / (2 * first * second), -1.0f, 1.0f));
    // The axis stands across the plane in which the limb already bends, so the joint keeps its
    // side. A straight limb has no such plane; the hint supplies one, or the vertical if the hint
    // lies along the limb.
    Vector3 axis = glm::cross(a - b, c - b);
    if (glm::length(axis) < Tiny) axis = glm::cross(c - a, bendHint);
    if (glm::length(axis) < Tiny) axis = glm::cross(c - a, Vector3(0, 1, 0));
    if (glm::length(axis) >= Tiny) {
        // Turns by the difference from the present angle: from 150 degrees to a wanted 90 is -60,
        // which closes the joint.
        const float bend = wanted - AngleBetween(a - b, c - b);
        lower.SetRotation(glm::angleAxis(bend, glm::normalize(axis)) * lower.Rotation());
    }
    // Then the whole chain swings round the shoulder towards the target.
    upper.SetRotation(TurnTowards(end.Position() - a, target - a, 1) * upper.Rotation());
}

void MotionAnimator::SetLookAtWeight(float weight, float body, float head, float eyes, float clamp) {
    // SolveIK counts on the range from 0 to 1, as for its limit, which must stay between 0 and 180
    // degrees.
    lookAt.weight = Clamp01(weight);
    lookAt.body = Clamp01(body);
    lookAt.head = Clamp01(head);
    lookAt.eyes = Clamp01(eyes);
    lookAt.clamp = Clamp01(clamp);
}

void MotionAnimator::SolveIK() {
    const auto bone = [&](HumanBone which) {
        Transform* found = BoneTransform(which).Get();
        // Notes a bone at its first request alone. Later it may already be turned, and that
        // rotation would be restored as if it were the pose.
        if (found &&
            std::ranges::find(bent, found, [](const auto& entry) { return entry.first.Get(); }) == bent.end()) {
            bent.emplace_back(*found, found->LocalRotation());
        }
        return found;
    };
    const auto forward = [&](HumanBone which) { return forwards[static_cast<size_t>(which)]; };

    if (lookAt.weight > 0) {
        // A clamp of 0 allows 180 degrees, 0.5 allows 90, and 1 allows no turn.
        const float limit = (1 - lookAt.clamp) * 180;
        Transform* head = bone(HumanBone::Head);
        Transform* leftEye = bone(HumanBone::LeftEye);
        Transform* rightEye = bone(HumanBone::RightEye);
        const auto eyePoint = [&] {
            if (leftEye && rightEye) return (leftEye->Position() + rightEye->Position()) * 0.5f;
            return head->Position();
        };
        // Read before anything turns, because the limit is measured from this direction and not
        // from the head as it moves.
        const Vector3 animated = head ? head->Rotation() * forward(HumanBone::Head) : Vector3(0);
        // The clamp limits the whole turn away from where the animation looks.
        const auto aim = [&] {
            const Vector3 wanted = lookAt.position - eyePoint();
            // Computed anew for each turn, since the eye point moves with the bones. The length
            // makes a target right at the eyes come out as zero, for which TurnTowards makes no
            // turn.
            return TurnTowards(animated, wanted, 1, limit) * animated * glm::length(wanted);
        };
        const auto turn = [&](Transform* moved, float share) {
            if (!moved || share <= 0) return;
            const Vector3 looking = head->Rotation() * forward(HumanBone::Head);
            moved->SetRotation(TurnTowards(looking, aim(), share) * moved->Rotation());
        };
        if (head) {
            std::array<Transform*, 3> body{};
            size_t count = 0;
            if (lookAt.body > 0) {
                for (const HumanBone which : {HumanBone::Spine, HumanBone::Chest, HumanBone::UpperChest}) {
                    if (Transform* found = bone(which)) body[count++] = found;
                }
            }
            // Each bone of the body takes its share of what is left of the body's turn.
            for (size_t index = 0; index < count; ++index) {
                // With three bones at full weight the shares are 1/3, 1/2 and 1 of what remains,
                // so each takes about a third of the turn.
                turn(body[index], lookAt.weight * lookAt.body / static_cast<float>(count - index));
            }
            // The neck takes half the head's turn, and the head what is left of it.
            const float share = lookAt.weight * lookAt.head;
            if (Transform* neck = bone(HumanBone::Neck); neck && share < 1) {
                turn(neck, share / 2);
                // For a share of 0.8 the neck takes 0.4 and leaves 0.6; the head takes 0.4 / 0.6
                // of that, another 0.4.
                turn(head, share / 2 / (1 - share / 2));
            } else {
                turn(head, share);
                // Turning the head moves the eyes that it looks from; a second turn takes up the difference.
                if (share >= 1) turn(head, 1);
            }
        }
        for (const HumanBone which : {HumanBone::LeftEye, HumanBone::RightEye}) {
            Transform* eye = bone(which);
            if (!eye || lookAt.eyes <= 0) continue;
            const Vector3 looking = eye->Rotation() * forward(which);
            // The eyes come last and aim from their own positions, so they make up part of what
            // the head left; their limit counts from where the head has brought them.
            eye->SetRotation(
                TurnTowards(looking, lookAt.position - eye->Position(), lookAt.weight * lookAt.eyes, limit) *
                eye->Rotation());
        }
    }

    constexpr std::array<std::array<HumanBone, 3>, 2> arms{
        {{HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
         {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand}}};
    for (size_t side = 0; side < arms.size(); ++side) {
        const LimbGoal& goal = limbs[side];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        Transform* upper = bone(arms[side][0]);
        Transform* lower = bone(arms[side][1]);
        Transform* hand = bone(arms[side][2]);
        if (!upper || !lower || !hand) continue;
        if (goal.positionWeight > 0) {
            // The weight moves the target, not the joints: 0.25 aims a quarter of the way from the
            // animated hand to the goal.
            const Vector3 target = LerpUnclamped(hand->Position(), goal.position, goal.positionWeight);
            BendToReach(*upper, *lower, *hand, target, GetTransform().Rotation() * Vector3(0, -1, -1));
        }
        // Must follow the reach, which swings the hand along with the arm and would spoil a
        // rotation set earlier.
        if (goal.rotationWeight > 0) {
            hand->SetRotation(glm::slerp(hand->Rotation(), goal.rotation, goal.rotationWeight));
        }
    }

    lookAt.weight = 0;
    for (LimbGoal& goal : limbs) goal.positionWeight = goal.rotationWeight = 0;
}

}  // namespace Praxim
