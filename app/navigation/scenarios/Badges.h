#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

/// The motions that the tiles and the map markers share: a certificate badge stamped on, a lock shaken open.
namespace Praxim::Badges {

/// A new badge at the anchor's centre.
Ref<SceneObject> Create(const Ref<SceneObject>& badgeTemplate, RectTransform& anchor);
/// Makes the badge invisible and large at the anchor's centre, and returns a sequence that presses it down to its
/// size and lets it settle at `toScale`. Its canvas group's fade is the caller's.
Sequence PrepareStamp(SceneObject& badge, float fromScale, float toScale);
/// A second and a half of trembling about the z axis, fading out.
Tween Shake(Transform& transform);

}  // namespace Praxim::Badges
