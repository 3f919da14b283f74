#pragma once

#include <memory>
#include <vector>

#include "engine/core/Promise.h"

namespace Praxim {

/// How long one wait of a `PromiseTimer` has lasted.
struct TimeData {
    float ElapsedTime = 0;
    float DeltaTime = 0;
    int ElapsedUpdates = 0;
};

/// Promises that settle as time passes. Its owner advances it; a wait never settles inside the call that makes it.
class PromiseTimer {
public:
    /// A test that throws rejects its wait, and one whose owner is gone cancels it.
    using Test = Delegate<bool(const TimeData&)>;

    Promise WaitFor(float seconds);
    Promise WaitUntil(Test test);
    Promise WaitWhile(Test test);

    /// Advances the waits that were made before the call, oldest first. A step may destroy the timer.
    void Update(float deltaTime);

private:
    struct Wait;

    Promise Add(Test test, bool awaitedAnswer);

    std::vector<std::shared_ptr<Wait>> waits;
};

}  // namespace Praxim
