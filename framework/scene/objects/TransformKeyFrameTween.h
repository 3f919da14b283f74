#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace Praxim {

class Transform;

/// Moves and turns an object through a row of key frames, such as a door from shut to open, each the place of a
/// marker object at a time on a timeline. Each run goes the other way from the last, so one event can open and shut.
class TransformKeyFrameTween final : public Component {
public:
    enum class Direction : int { Forward = 1, Backward = -1 };

    /// A key frame: its marker's local place and turn, when it is reached, and the ease of the way to it.
    struct TransformAnimationKeyframe {
        static void Describe(TypeBuilder<TransformAnimationKeyframe>& type);

        Ref<Transform> Target() const { return target; }
        float TimelinePosition() const { return timelinePosition; }
        Praxim::Ease Ease() const { return ease; }

        Ref<Transform> target;
        float timelinePosition = 1;
        Praxim::Ease ease = Praxim::Ease::Linear;
    };

    static void Describe(TypeBuilder<TransformKeyFrameTween>& type);

    /// When it is not running already.
    void AnimateForward();
    void AnimateBackward();
    /// From the first key frame of the direction to its last; then the direction turns.
    void Animate();
    /// False while running; otherwise it counts as running from now.
    bool TryAnimate();
    void SetToStart();
    void SetToEnd();
    void SetToFirstKeyFrame();
    int FirstKeyFrameIndex() const;
    int NextKeyFrameIndex() const;
    void AdvanceToNextKeyFrameIndex();

    bool IsAnimating() const { return isAnimating; }
    Direction CurrentDirection() const { return direction; }
    int KeyFrameIndex() const { return keyFrameIndex; }

    Ref<Transform> target;
    std::vector<TransformAnimationKeyframe> keyFrames;
    /// For authoring only.
    bool animate = false;
    Direction direction = Direction::Forward;

private:
    void OnCreated() override;
    void JumpTo(int index) const;
    void NextSegment();

    int keyFrameIndex = 0;
    bool isAnimating = false;
};

}  // namespace Praxim
