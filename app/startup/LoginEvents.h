#pragma once

#include "framework/events/bus/EventBus.h"

namespace Praxim {

/// Frames every sign-in: `Begin` when an attempt starts, `End` when it is over, whether somebody signed in or not.
struct LoginEvent {
    struct Begin final : EventBus::EventMessage {};
    struct End final : EventBus::EventMessage {};
};

/// Frames a sign-out.
struct LogoutEvent {
    struct Begin final : EventBus::EventMessage {};
    struct End final : EventBus::EventMessage {};
};

}  // namespace Praxim
