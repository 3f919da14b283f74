#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/WorldView.h"

namespace Praxim::WorldGl {

/// What is left of a target's pixels within `area` (x, y, width, height) once the whole pixels of the rectangles
/// `unseen` are taken out, as few rectangles that do not overlap: bands between the rectangles' edges, the same in
/// consecutive bands joined.
std::vector<glm::ivec4> SeenParts(const glm::ivec4& area, std::span<const Rect> unseen);

/// Sets the depth nearest where opaque graphics over the screen cover the view, so that every draw fails the depth
/// test there and the driver shades only what shows. A blur reaches that far into the cover from what shows, and
/// finds the world drawn there as before.
void SpareUnseen(const WorldView& view, const glm::ivec4& area);

}  // namespace Praxim::WorldGl
