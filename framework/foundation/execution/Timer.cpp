/*
 * Runs a countdown as a coroutine on the source component and calls the action when it ends, once
 * or in a loop.
 */
#include "framework/foundation/execution/Timer.h"

#include <utility>

namespace Praxim {

std::shared_ptr<Timer> Timer::Create(Action executeOnTimeout, float seconds, Component& behaviour, bool repeating,
                                     bool startAtOnce) {
    if (seconds < 0) throw ArgumentOutOfRangeException("seconds");
    if (!executeOnTimeout.IsSet()) throw ArgumentNullException("executeOnTimeout");

    const std::shared_ptr<Timer> timer(new Timer);
    timer->Seconds = seconds;
    timer->ExecuteOnTimeout = std::move(executeOnTimeout);
    timer->Loop = repeating;
    timer->source = behaviour;
    if (startAtOnce) timer->Start();
    return timer;
}

void Timer::Start() {
    // The coroutine's shared pointer can be had only because Create already put the timer under
    // one. With an empty source nothing starts.
    if (!Enabled() && source) routine = source->StartRoutine(CountDown(shared_from_this()));
}

Routine Timer::CountDown(std::shared_ptr<Timer> timer) {
    do {
        co_await WaitForSeconds(timer->Seconds);
        // Loop is read after this call, so an action that clears it ends the repetition.
        timer->ExecuteOnTimeout();
    } while (timer->Loop);
}

}  // namespace Praxim
