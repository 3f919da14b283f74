#pragma once

#include "engine/scene/RectTransform.h"

namespace Praxim {

/// Moves both anchors along one axis in a single change, so that the rectangle has no size in between.
inline void SetAnchorSpan(RectTransform& rect, Axis axis, float from, float to) {
    RectPlacement placement = rect.Placement();
    placement.anchorMin[static_cast<int>(axis)] = from;
    placement.anchorMax[static_cast<int>(axis)] = to;
    rect.SetPlacement(placement);
}

}  // namespace Praxim
