#pragma once

#include "framework/events/bus/EventMessage.h"

namespace Praxim {

/// The run of correct answers under the new score system, for the combo meter: its length after an answer, whether
/// that answer broke it, or that a new game begins.
struct ComboMessage final : EventBus::EventMessage {
    ComboMessage(int comboCount, bool lastFailed, bool reset)
        : ComboCount(comboCount), LastFailed(lastFailed), Reset(reset) {}

    int ComboCount;
    bool LastFailed;
    bool Reset;
};

}  // namespace Praxim
