#pragma once

#include <span>
#include <string_view>

#include "engine/reflection/Value.h"

namespace Praxim {

class SceneObject;

enum class MessageReach {
    /// The object's own components.
    Self,
    /// Also those of the active objects below it.
    Descendants,
};

enum class MessageReceiver { Optional, Required };

/// Calls every method of that name on the enabled components of an active object (and, with `Descendants`, of the
/// active objects below it) that takes no more parameters than there are arguments. What one throws is logged and
/// the others still run. A required receiver that none of them has is logged as an error. Returns how many ran.
int SendMessage(SceneObject& object, std::string_view method, std::span<const Value> arguments = {},
                MessageReach reach = MessageReach::Self, MessageReceiver receiver = MessageReceiver::Optional);

}  // namespace Praxim
