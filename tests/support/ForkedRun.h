#pragma once

#include <functional>
#include <optional>

namespace Praxim::ForkedRun {

/// What the application in the child process tells the test.
enum Sign : char {
    Ready = 's',
    /// A moment that the test counts, such as a result kept on the device.
    Kept = 'k',
    Done = 'd',
    Stuck = 'x',
};

using Tell = std::function<void(Sign)>;

/// Runs the application in a process of its own, which is killed outright at a planned failure. The child runs
/// `prepare`, and once the test has run `arm` (which plans the failure), `act`; each may tell the test of moments.
/// The child is killed as soon as `pending` is false (the failure has come), unless it ended first. Returns the last
/// sign the child gave; `Stuck` when `prepare` or `act` threw. Throws when the child never became ready.
///
/// The caller's process must have only the thread that forks: another one's locks would stay locked in the child.
std::optional<Sign> KillAtFailure(const std::function<void(const Tell&)>& prepare,
                                  const std::function<void(const Tell&)>& act, const std::function<void()>& arm,
                                  const std::function<bool()>& pending);

/// The threads of this process.
int ThreadCount();

}  // namespace Praxim::ForkedRun
