/*
 * Runs the clock of a tween and makes its callbacks. `Advance` turns seconds into a position
 * counted in loops; `MoveTo` shows that position, then reports update, steps and completion, in
 * this order. `moves` rises with each move and with death, so code that finds it changed after a
 * callback knows that its own move is out of date. `Kill` and `Discard` meet in `Die`.
 */
#include "engine/tween/Timeline.h"

#include "engine/core/Logger.h"

namespace Praxim {
namespace {

/// Frame times add up to a hair less than the duration that they should make.
constexpr double SecondsTolerance = 1e-5;
constexpr double EndOfEndless = 1e15;
constexpr double MostStepCallbacksPerMove = 1000;

Error KilledEarly() {
    return PromiseCancelledException("Tween was killed without being completed");
}

}  // namespace

double Timeline::End() const {
    return IsEndless() ? EndOfEndless : loops;
}

int64_t Timeline::LoopAt(double at) const {
    // Of 3 loops, position 2 opens loop 2, and position 3 still lies in it with a fraction of 1.
    return static_cast<int64_t>(std::min(at, End() - 1));
}

float Timeline::FractionAt(double at) const {
    const int64_t loop = LoopAt(at);
    const auto fraction = static_cast<float>(at - static_cast<double>(loop));
    return loopType == LoopType::Yoyo && loop % 2 == 1 ? 1 - fraction : fraction;
}

float Timeline::Eased(float fraction) const {
    if (!customEase) return Evaluate(ease, fraction, amplitude, period);
    const float length = duration > 0 ? duration : 1;
    return customEase(fraction * length, length, amplitude, period);
}

void Timeline::Advance(double seconds) {
    if (!IsActive()) return Kill();
    if (!playing || !(seconds >= 0)) return;
    if (!backwards && position == 0 && waited < delay) {
        waited += seconds;
        if (waited + SecondsTolerance < delay) return;
        // What the frame has left goes into the animation: with a delay of 0.5, 0.45 waited and a
        // frame of 0.1, that is 0.05.
        seconds = std::max(waited - delay, 0.0);
        waited = delay;
    }

    // Without a length, one call takes an endless tween on by one loop and any other through all
    // its loops.
    double to = position + (backwards ? -1 : 1) * (duration > 0 ? seconds / duration : IsEndless() ? 1 : End());
    // The bound of half a frame keeps very short frames from being rounded back to where they
    // began.
    if (seconds > 0 && std::abs(to - std::round(to)) * duration < std::min(SecondsTolerance, seconds / 2))
        to = std::round(to);
    // Paused ahead of the move, so that a callback can set it playing again.
    if (backwards && to <= 0) playing = false;
    MoveTo(to, Callbacks::Make);
}

void Timeline::MoveTo(double to, Callbacks callbacks) {
    if (!IsActive()) return;
    const uint64_t move = ++moves;
    const bool calling = callbacks == Callbacks::Make;
    if (calling && !Call(std::exchange(onStart, {}))) return;

    const double from = std::exchange(position, to > 0 ? std::min(to, End()) : 0);
    // A silent move to the end does not complete a tween, but one already complete stays so.
    complete = position == End() && (complete || (calling && !backwards));
    const bool shown = Guarded([&] {
        if (!std::exchange(begun, true)) Begin();
        Show(from, callbacks);
    });
    if (!shown) {
        // Otherwise `Kill` would resolve the promise of a tween that failed.
        complete = false;
        return Kill();
    }
    if (!calling || move != moves || !Call(onUpdate)) return;

    // From 0.5 to 2.3 makes 2 steps; back from 2.3 to 0.5 makes 3 - 1, also 2.
    const double steps =
        position > from ? std::floor(position) - std::floor(from) : std::ceil(from) - std::ceil(position);
    for (int step = 0; step < std::min(steps, MostStepCallbacksPerMove); ++step) {
        if (!Call(onStepComplete)) return;
    }
    if (complete) Finish();
}

void Timeline::Finish() {
    playing = false;
    const uint64_t move = moves;
    // Taken out first, or a callback that rewinds and then kills the tween would have it rejected.
    const auto promise = std::exchange(completion, std::nullopt);
    // All of them hear of it, even if the first one kills or restarts the tween.
    for (const Action& callback : std::vector(onComplete)) Guarded(callback);
    // A member of a sequence stays alive, as the next loop may play it again.
    if (move == moves && autoKill && !inSequence) Kill();
    if (promise && promise->IsPending()) promise->Resolve();
}

bool Timeline::Call(std::vector<Action> callbacks) {
    const uint64_t move = moves;
    for (const Action& callback : callbacks) {
        if (IsActive()) Guarded(callback);
    }
    return move == moves && IsActive();
}

void Timeline::Rewind(bool includeDelay) {
    waited = includeDelay ? 0 : delay;
    playing = false;
    // Moving a tween that has not begun would begin it before its time.
    if (begun) MoveTo(0, Callbacks::Skip);
}

void Timeline::Complete() {
    if (IsEndless() || complete) return;
    backwards = false;
    MoveTo(End(), Callbacks::Make);
}

void Timeline::Kill() {
    if (dead) return;
    const bool orphaned = !IsOwnerAlive();
    const auto callbacks = std::move(onKill);
    const auto promise = std::move(completion);
    Die(orphaned ? Callbacks::Skip : Callbacks::Make);
    if (!orphaned) {
        for (const Action& callback : callbacks) Guarded(callback);
    }
    if (!promise || !promise->IsPending()) return;
    if (orphaned) return promise->Cancel();
    complete ? promise->Resolve() : promise->Reject(KilledEarly());
}

void Timeline::Discard() {
    if (!dead) Die(Callbacks::Skip);
}

void Timeline::Die(Callbacks callbacks) {
    dead = true;
    playing = false;
    ++moves;
    for (auto* list : {&onStart, &onUpdate, &onStepComplete, &onComplete, &onKill}) list->clear();
    customEase = nullptr;
    completion.reset();
    Release(callbacks);
}

Promise Timeline::Completion() {
    // Asked before `dead`, because a completed tween stays complete after it is killed.
    if (complete) return Promise::Resolved();
    if (dead) return Promise::Rejected(KilledEarly());
    if (!completion) completion.emplace();
    return *completion;
}

}  // namespace Praxim
