#pragma once

#include <chrono>
#include <string>

#include "engine/platform/Handles.h"

namespace Praxim {

/// One ICMP echo to a numeric IPv4 address. It has no time limit: ask each frame, and let go of it to give up.
class Ping {
public:
    explicit Ping(const std::string& address);

    /// Whether the echo has come back, or it is certain that it never will.
    bool IsDone();
    /// Milliseconds until `IsDone` saw the echo; -1 without one.
    int Time() const { return time; }

private:
    Descriptor socket;
    bool raw = false;
    std::chrono::steady_clock::time_point sent = std::chrono::steady_clock::now();
    int time = -1;
};

}  // namespace Praxim
