#pragma once

#include "engine/animation/MotionAnimator.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Transform;

/// Brings a character's hands to two targets with its animator's hand goals, fading in and out over a second, as to
/// hold a phone; it shows the held object while the hands hold it.
class CharacterHandsControllerIK final : public Component, public IAnimatorIK {
public:
    static void Describe(TypeBuilder<CharacterHandsControllerIK>& type);

    void OnAnimatorIK(int layer) override;

    Ref<Transform> rightHandObject;
    Ref<Transform> leftHandObject;
    /// Whether the position and the rotation goals apply.
    bool position = false;
    bool rotation = false;
    float weightPosition = 0;
    float weightRotation = 0;
    /// Switched from outside: the hands reach while it is set.
    bool ikEnabled = false;
    Ref<SceneObject> objectInHand;

protected:
    void OnFirstFrame() override;

private:
    /// The first call of an animator's evaluation, for one that has an IK pass on several layers.
    bool FirstPassThisFrame();

    Ref<MotionAnimator> animator;
    int64_t lastIkFrame = -1;
};

}  // namespace Praxim
