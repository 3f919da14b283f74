#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Praxim {

class SceneObject;

/// Marked geometry for the navigation mesh, built in code.
namespace Warehouse {

/// A level floor to walk on, centred on the point.
Ref<SceneObject> AddFloor(Vector3 centre, Vector2 size);
/// A box that agents walk round, standing on the point.
Ref<SceneObject> AddObstacle(Vector3 foot, Vector3 size);

/// A floor of 40 by 30 metres round the origin with seven rows of three racks, 10 m long, 1.2 m deep and 2.5 m high,
/// and aisles of 2.3 m between the rows. Returns points in the aisles, the same each time.
std::vector<Vector3> Build();

}  // namespace Warehouse
}  // namespace Praxim
