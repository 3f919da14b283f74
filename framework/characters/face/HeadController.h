#pragma once

#include <string>

#include "engine/animation/MotionAnimator.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Character;
class Expressions;
class LipSync;
class Transform;

/// Gives a character's head life through its animator's look-at: idle, it glances at random points ahead of it;
/// speaking, it looks about the camera; asked, it looks at a point. The eyelids follow the gaze, lower when it looks
/// down and higher when it looks up. Times are seconds since the scene was loaded.
class HeadController final : public Component, public IAnimatorIK {
public:
    static void Describe(TypeBuilder<HeadController>& type);

    /// On, it starts glancing about from straight ahead; off, the head goes back to the animation.
    void LookAround(bool enable);
    /// With `seed`, a little above or below the point, and not again before a second or three has passed.
    void LookAt(Vector3 position, bool seed, float turnTime);
    /// The ranges of the idle glances, sideways and up, and about a speaker's look target.
    void SetSeedSizes(Vector2 idleHorizontal, Vector2 idleVertical, Vector2 lookAtRange);
    /// The head's share of a look, in place of its own (1 sitting, 0.5 standing); negative gives its own back.
    void SetHeadWeight(float weight) { headWeight = weight; }
    bool Sitting() const { return sitting; }
    void SetSitting(bool value) { sitting = value; }

    bool IsLookingAround() const { return isLookingAround; }
    Vector3 LookTarget() const { return randomLookTarget; }
    /// The point looked at now, on its way to the target.
    Vector3 LookingAt() const { return lookAt; }
    float AnimatedBlend() const { return animatedBlend; }
    /// The least weight that the gaze gives both eyelids, for a point looked at.
    float EyelidMinimum(Vector3 point) const;

    void OnAnimatorIK(int layer) override;

    Ref<Transform> head;
    bool lookAroundFromStart = true;
    std::string eyelidBlendshapeName_Left = "Blink_Left";
    std::string eyelidBlendshapeName_Right = "Blink_Right";
    float turnTime = 1;
    float turnTimeMin = 0.25f;
    float turnTimeMax = 2;
    float blendTarget = 1;
    Vector2 lookAtSeed{-0.2f, 0.2f};
    Vector2 idleSeedVertical{-2, 0.5f};
    Vector2 idleSeedHorizontal{-5, 1};
    /// How far ahead idle glances fall.
    float focusDistance = 10;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    Vector3 HeadPosition() const;
    Vector3 Forward() const;

    bool sitting = false;
    float headWeight = -1;
    float animatedBlend = 0;
    Ref<MotionAnimator> animator;
    Vector3 randomLookTarget{0};
    Vector3 lookAt{0};
    Vector3 headVelocity{0};
    float nextLookChange = 0;
    float blendSpeed = 0;
    Ref<Praxim::Character> character;
    Ref<LipSync> lipsync;
    bool isLookingAround = false;
    float nextSeedTime = 0;
    bool shouldReseed = false;
    Ref<Praxim::Expressions> expressions;
    int64_t lastIkFrame = -1;
};

}  // namespace Praxim
