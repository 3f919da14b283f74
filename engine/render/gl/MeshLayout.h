#pragma once

#include <cstdint>
#include <vector>

#include "engine/world/Mesh3D.h"

namespace Praxim {

/// An order of the vertices in which each sub-mesh's come together, those that its coarsest level draws first and
/// then those that each finer one adds. A driver that shades every vertex between the lowest and the highest index of
/// a draw, as one drawing in software does, then shades only what a level draws. Empty when the mesh's own will do.
std::vector<uint32_t> DrawingOrder(const Mesh3D& mesh);

/// Whether every edge of the triangles, by where its ends lie, is met once from each side, as by a surface that closes
/// around what it holds: the faces that such a mesh turns from the light lie behind others that it turns to it.
bool IsClosed(const Mesh3D& mesh);

}  // namespace Praxim
