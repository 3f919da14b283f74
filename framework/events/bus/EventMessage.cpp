/*
 * Names a message by its most derived class, through run-time type information.
 */
#include "framework/events/bus/EventMessage.h"

#include "engine/core/ClassName.h"

namespace Praxim::EventBus {

std::string EventMessage::ToString() const {
    return FullClassName(typeid(*this));
}

}  // namespace Praxim::EventBus
