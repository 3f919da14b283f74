/*
 * Holds callers back while a main loop awaits its first frame: each `Pending` raises a shared
 * count when made and lowers it once when shown, and `AwaitShown` sleeps until the count is zero.
 */
#include "engine/platform/FirstFrame.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace Praxim::FirstFrame {
namespace {

struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    int pending = 0;
};

Gate& TheGate() {
    static Gate gate;
    return gate;
}

}  // namespace

void AwaitShown() {
    Gate& gate = TheGate();
    std::unique_lock lock(gate.mutex);
    gate.opened.wait(lock, [&] { return gate.pending == 0; });
}

Pending::Pending() {
    const std::lock_guard lock(TheGate().mutex);
    ++TheGate().pending;
}

void Pending::Shown() {
    // Later calls, the destructor's among them, must not lower the count again.
    if (std::exchange(shown, true)) return;
    Gate& gate = TheGate();
    {
        const std::lock_guard lock(gate.mutex);
        --gate.pending;
    }
    gate.opened.notify_all();
}

}  // namespace Praxim::FirstFrame
