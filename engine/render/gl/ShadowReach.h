#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/Mesh3D.h"

namespace Praxim {

/// The part of a receiver's box that the shadow of a caster's box, cast along `direction`, can fall on; none when it
/// falls elsewhere. A box around the points of the receiver that some point of the caster hides from the light.
std::optional<Bounds> ShadowReach(const Bounds& caster, Vector3 direction, const Bounds& receiver);

/// The whole pixels of a viewport (x, y, width and height, from the bottom left corner of the target) that a box covers
/// once projected, a pixel beyond for rounding; of a box that reaches behind the eye, the part in front of it. A width
/// or height of 0 or less when it is not in view.
glm::ivec4 ProjectedRect(const Bounds& box, const Matrix4& viewProjection, const glm::ivec4& viewport);

/// The part of a rectangle (x, y, width and height) within another; a width or height of 0 or less when none.
glm::ivec4 RectWithin(const glm::ivec4& rect, const glm::ivec4& area);

/// Joins the rectangles that overlap enough that one around both is no larger than the two, and then those whose
/// join adds least, until there are at most `most`.
void MergeRects(std::vector<glm::ivec4>& rects, size_t most);

}  // namespace Praxim
