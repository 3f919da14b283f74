/*
 * Helpers that work out a panel's target pose and build the tweens that reach it. Anchors are set
 * at once and not tweened, so they should be in place before PositionTween, whose goal is an
 * anchored position measured from them. Position and shape are separate so that each can have its
 * own ease.
 */
#include "framework/ui/panels/PanelPose.h"

#include <tuple>

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"

namespace Praxim::PanelPose {

RectTransformData Covering(const RectTransform& reference, const RectTransform& panel) {
    RectTransformData pose = RectTransformData::Create(reference);
    const SceneObject* from = reference.Object().ParentOrNull();
    const SceneObject* to = panel.Object().ParentOrNull();
    // Anchors are fractions of the parent's rectangle, so they need converting only when both
    // parents exist and differ.
    if (from && to && from != to) {
        std::tie(pose.AnchorMin, pose.AnchorMax) =
            pose.TransformAnchors(from->GetRectTransform(), to->GetRectTransform());
    }
    return pose;
}

void PlaceIfUnplaced(RectTransformData& pose, const RectTransform& panel) {
    // A pose that differs from the default at most in rotation and scale is taken as a change to
    // the panel's own pose: a scale of 1.5 on a panel at 2 gives 3. Any other difference leaves
    // the pose as it is.
    if (pose != RectTransformData{.LocalRotation = pose.LocalRotation, .Scale = pose.Scale}) return;
    RectTransformData own = RectTransformData::Create(panel);
    own.LocalRotation *= pose.LocalRotation;
    own.Scale *= pose.Scale;
    pose = own;
}

void ApplyAnchors(const RectTransformData& pose, RectTransform& panel) {
    RectTransformExtensions::SetAnchorsWithoutMoving(panel, pose.AnchorMin, pose.AnchorMax, true);
}

Tween PositionTween(RectTransform& panel, const RectTransformData& pose, float duration) {
    // The lambdas hold the panel by reference, so it must exist whenever the tween calls them.
    return Tweens::To(
        &panel, [&panel] { return RectTransformExtensions::GetAnchoredPosition3D(panel); },
        [&panel](Vector3 at) { RectTransformExtensions::SetAnchoredPosition3D(panel, at); }, pose.AnchoredPosition3D,
        duration);
}

std::vector<Tween> ShapeTweens(RectTransform& panel, const RectTransformData& pose, float duration) {
    return {Tweens::SizeDelta(panel, pose.SizeDelta, duration),
            Tweens::LocalRotate(panel, pose.LocalRotation, duration), Tweens::Pivot(panel, pose.Pivot, duration),
            Tweens::Scale(panel, pose.Scale, duration)};
}

void JoinPosition(const Sequence& sequence, RectTransform& panel, const RectTransformData& pose, float duration,
                  AnyEasing easing) {
    sequence.Join(WithEasing(PositionTween(panel, pose, duration), easing));
}

void JoinShape(const Sequence& sequence, RectTransform& panel, const RectTransformData& pose, float duration,
               AnyEasing easing) {
    for (const Tween& tween : ShapeTweens(panel, pose, duration)) sequence.Join(WithEasing(tween, easing));
}

}  // namespace Praxim::PanelPose
