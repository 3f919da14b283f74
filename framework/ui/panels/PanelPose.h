#pragma once

#include <vector>

#include "framework/foundation/rectangles/RectTransformData.h"
#include "framework/foundation/tweening/Easing.h"

/// What the panels that move between poses have in common. A pose's anchors are fractions of the panel's parent.
namespace Praxim::PanelPose {

/// The pose in which a panel covers another rectangle, under whatever parent that is.
RectTransformData Covering(const RectTransform& reference, const RectTransform& panel);

/// A pose that says nothing of its place gets the one that the panel has now.
void PlaceIfUnplaced(RectTransformData& pose, const RectTransform& panel);

/// Gives the panel the pose's anchors without moving it.
void ApplyAnchors(const RectTransformData& pose, RectTransform& panel);

/// The tween of the panel's anchored position to the pose's.
Tween PositionTween(RectTransform& panel, const RectTransformData& pose, float duration);
/// Size, rotation, pivot and scale.
std::vector<Tween> ShapeTweens(RectTransform& panel, const RectTransformData& pose, float duration);

// These join tweens to a sequence. The panel must have the pose's anchors.
void JoinPosition(const Sequence& sequence, RectTransform& panel, const RectTransformData& pose, float duration,
                  AnyEasing easing);
/// Size, rotation, pivot and scale.
void JoinShape(const Sequence& sequence, RectTransform& panel, const RectTransformData& pose, float duration,
               AnyEasing easing);

}  // namespace Praxim::PanelPose
