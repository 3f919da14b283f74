#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Praxim {

class AIAgent;

/// The waypoints of the NPCs on the warehouse floor of `Warehouse::Build`, built in code: a patrol round the
/// racks, the racks to pick at, a break room, the dock with its gate, line and way out, and the office.
namespace WarehouseNpcs {

/// Builds the floor and the waypoints.
void Build();
/// An NPC with a rig, moods and the kernel, standing at the point.
Ref<AIAgent> Add(const std::string& kernel, Vector3 at, const std::string& name = {});

}  // namespace WarehouseNpcs
}  // namespace Praxim
