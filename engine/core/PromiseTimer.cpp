/*
 * Keeps a list of waits, each a test paired with the promise it settles, and puts the time so far
 * to each pending one once per Update. Settled waits stay listed until the next Update clears them
 * out.
 */
#include "engine/core/PromiseTimer.h"

#include <algorithm>

namespace Praxim {

struct PromiseTimer::Wait {
    void Advance(float deltaTime) {
        if (!promise.IsPending()) return;
        if (!test) return promise.Cancel();
        time = {time.ElapsedTime + deltaTime, deltaTime, time.ElapsedUpdates + 1};
        Error failure;
        try {
            if (test(time) != awaitedAnswer) return;
        } catch (...) {
            failure = Error::Current();
        }
        test = nullptr;
        if (promise.IsPending()) failure ? promise.Reject(failure) : promise.Resolve();
    }

    Test test;
    bool awaitedAnswer;
    TimeData time;
    Promise promise;
};

Promise PromiseTimer::WaitFor(float seconds) {
    // Time counts in whole updates: with steps of 0.4, a wait of 1 second ends on the third, at
    // 1.2.
    return WaitUntil(Detached([seconds](const TimeData& time) { return time.ElapsedTime >= seconds; }));
}

Promise PromiseTimer::WaitUntil(Test test) {
    return Add(std::move(test), true);
}

Promise PromiseTimer::WaitWhile(Test test) {
    return Add(std::move(test), false);
}

Promise PromiseTimer::Add(Test test, bool awaitedAnswer) {
    if (!test.IsSet()) throw ArgumentNullException("test");
    return waits.emplace_back(std::make_shared<Wait>(std::move(test), awaitedAnswer, TimeData(), Promise()))->promise;
}

void PromiseTimer::Update(float deltaTime) {
    std::erase_if(waits, [](const auto& wait) { return !wait->promise.IsPending(); });
    // Runs over a copy, because a step may add waits or destroy the timer.
    for (const auto& wait : std::vector(waits)) wait->Advance(deltaTime);
}

}  // namespace Praxim
