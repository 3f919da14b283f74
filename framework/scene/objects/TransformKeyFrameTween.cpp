/*
 * Plays a target through its key frames as a chain of tween sequences, one for each step between
 * neighbours. Animate claims the run, jumps to the key frame it starts from and calls NextSegment,
 * whose sequence calls NextSegment again on completion. The chain ends when the next index leaves
 * the list. The direction alone decides both the starting index and the step.
 */
#include "framework/scene/objects/TransformKeyFrameTween.h"

#include <cmath>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Praxim {

void TransformKeyFrameTween::TransformAnimationKeyframe::Describe(TypeBuilder<TransformAnimationKeyframe>& type) {
    type.Field("target", &TransformAnimationKeyframe::target)
        .Field("timelinePosition", &TransformAnimationKeyframe::timelinePosition)
        .Field("ease", &TransformAnimationKeyframe::ease);
}

void TransformKeyFrameTween::Describe(TypeBuilder<TransformKeyFrameTween>& type) {
    using Self = TransformKeyFrameTween;
    type.Base<Component>()
        .Field("target", &Self::target)
        .Field("keyFrames", &Self::keyFrames)
        .Field("animate", &Self::animate)
        .Field("direction", &Self::direction)
        .Method("AnimateForward", &Self::AnimateForward)
        .Method("AnimateBackward", &Self::AnimateBackward)
        .Method("Animate", &Self::Animate)
        .Method("SetToStart", &Self::SetToStart)
        .Method("SetToEnd", &Self::SetToEnd);
}

void TransformKeyFrameTween::OnCreated() {
    // The markers only hold the places.
    for (const TransformAnimationKeyframe& keyFrame : keyFrames) {
        // Only the marker's local place and turn are read later, so it shows the target's true
        // place only when both share the same parent space.
        if (keyFrame.target) keyFrame.target->Object().SetActive(false);
    }
    SetToFirstKeyFrame();
}

void TransformKeyFrameTween::AnimateForward() {
    // Tested before the direction is set: each segment reads the direction for its next index, so
    // changing it in mid-run would send the chain back.
    if (isAnimating) return;
    direction = Direction::Forward;
    Animate();
}

void TransformKeyFrameTween::AnimateBackward() {
    if (isAnimating) return;
    direction = Direction::Backward;
    Animate();
}

bool TransformKeyFrameTween::TryAnimate() {
    if (isAnimating) return false;
    isAnimating = true;
    return true;
}

void TransformKeyFrameTween::Animate() {
    if (!TryAnimate()) return;
    keyFrameIndex = FirstKeyFrameIndex();
    JumpTo(keyFrameIndex);
    NextSegment();
}

void TransformKeyFrameTween::NextSegment() {
    const int next = NextKeyFrameIndex();
    // With three key frames going forward the index runs 0, 1, 2; next is then 3, the run ends and
    // the following one starts from 2. An empty list, a single key frame or a missing target ends
    // the run at once, and the direction still turns.
    if (next < 0 || next >= static_cast<int>(keyFrames.size()) || !target) {
        isAnimating = false;
        direction = direction == Direction::Forward ? Direction::Backward : Direction::Forward;
        return;
    }
    const TransformAnimationKeyframe& to = keyFrames[next];
    // Timeline positions 1 and 2.5 give a duration of 1.5 either way; going backward the plain
    // difference would be negative.
    const float duration = std::abs(to.timelinePosition - keyFrames[keyFrameIndex].timelinePosition);
    JumpTo(keyFrameIndex);
    // Both tweens start at 0 and run side by side, with the ease of the key frame they arrive at.
    // One without a marker tweens to where the target already is, which makes a pause.
    Tweens::NewSequence(this)
        .Insert(0,
                Tweens::LocalMove(*target, to.target ? to.target->LocalPosition() : target->LocalPosition(), duration)
                    .SetEase(to.ease))
        .Insert(0,
                Tweens::LocalRotate(*target, to.target ? to.target->LocalRotation() : target->LocalRotation(), duration)
                    .SetEase(to.ease))
        .OnComplete({this, &TransformKeyFrameTween::NextSegment})
        .SetTarget(*target)
        .Play();
    // Set as the segment starts, so during it KeyFrameIndex() gives the key frame being headed
    // for.
    keyFrameIndex = next;
}

void TransformKeyFrameTween::SetToStart() {
    direction = Direction::Forward;
    SetToFirstKeyFrame();
}

void TransformKeyFrameTween::SetToEnd() {
    direction = Direction::Backward;
    SetToFirstKeyFrame();
}

void TransformKeyFrameTween::SetToFirstKeyFrame() {
    if (keyFrames.empty() || !target) return;
    Tweens::Kill(*target);
    keyFrameIndex = FirstKeyFrameIndex();
    JumpTo(keyFrameIndex);
}

int TransformKeyFrameTween::FirstKeyFrameIndex() const {
    return direction == Direction::Forward ? 0 : static_cast<int>(keyFrames.size()) - 1;
}

int TransformKeyFrameTween::NextKeyFrameIndex() const {
    return keyFrameIndex + (direction == Direction::Forward ? 1 : -1);
}

void TransformKeyFrameTween::AdvanceToNextKeyFrameIndex() {
    keyFrameIndex = NextKeyFrameIndex();
}

void TransformKeyFrameTween::JumpTo(int index) const {
    // Covers the index -1 that an empty list gives when going backward.
    if (!target || index < 0 || index >= static_cast<int>(keyFrames.size())) return;
    const Ref<Transform>& marker = keyFrames[index].target;
    if (!marker) return;
    target->SetLocalPosition(marker->LocalPosition());
    target->SetLocalRotation(marker->LocalRotation());
}

}  // namespace Praxim
