/*
 * Steps coroutines in time with the frame. A started routine runs at once up to its first wait;
 * later steps come from Resume, which tests each wait against the clock. Stopping one routine
 * frees its coroutine but leaves the entry in the list until Resume erases it, so loops by index
 * keep their places while routines run.
 */
#include "engine/scene/RoutineRunner.h"

#include "engine/scene/World.h"

namespace Praxim {
namespace {

/// Sixty frames are a second, although their sum falls a hair short of it.
constexpr double TimeTolerance = 1e-6;

}  // namespace

void RunningRoutine::Stop() {
    stopped = true;
    // In mid-step only the flag is set, and Step calls again afterwards. Otherwise `stepping`
    // stays true, so a destructor run by the reset that stops the routine again returns here.
    if (std::exchange(stepping, true)) return;
    wait = {};
    routine.reset();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    const auto running = std::make_shared<RunningRoutine>(Ref(owner), std::move(routine));
    routines.push_back(running);
    Step(*running, std::nullopt);
    return RoutineHandle(running);
}

void RoutineRunner::Resume(Moment moment) {
    // Routines that are started meanwhile have just had a step.
    for (size_t index = 0, count = routines.size(); index < count; ++index) {
        if (!routines[index]->stopped) Step(*routines[index], moment);
    }
    std::erase_if(routines, [](const auto& running) { return running->stopped; });
}

bool RoutineRunner::IsDue(const RunningRoutine& running, Moment moment) const {
    using enum Wait::Kind;
    if (running.wait.kind == EndOfFrame) return moment == Moment::EndOfFrame;
    // A wait begun in frame 7 is not tested before the update of frame 8, while a wait for the end
    // of the frame can finish in frame 7 itself.
    if (moment != Moment::Update || running.frame == clock.frame) return false;
    switch (running.wait.kind) {
        case Seconds: return clock.now + TimeTolerance >= running.due;
        case UnscaledSeconds: return clock.unscaledNow + TimeTolerance >= running.due;
        case Condition: return running.wait.condition();
        default: return true;
    }
}

void RoutineRunner::Step(RunningRoutine& running, std::optional<Moment> moment) {
    running.stepping = true;
    const bool succeeded = Guarded(
        [&] {
            // The test runs inside the step because a condition is foreign code: if it stops its
            // own routine, the wait that holds it must outlive the call.
            if ((moment && !IsDue(running, *moment)) || running.stopped) return;
            if (!running.routine->Advance()) return running.Stop();
            running.wait = running.routine->TakeWait();
            running.frame = clock.frame;
            running.due =
                running.wait.seconds + (running.wait.kind == Wait::Kind::Seconds ? clock.now : clock.unscaledNow);
        },
        running.owner.Get());
    running.stepping = false;
    if (running.stopped || !succeeded) running.Stop();
}

void RoutineRunner::Stop(const Component& owner) {
    // By index: ending a routine runs its variables' destructors, which may start others.
    for (size_t index = 0, count = routines.size(); index < count; ++index) {
        if (routines[index]->owner.Get() == &owner) routines[index]->Stop();
    }
}

void RoutineRunner::StopAll() {
    // Emptying the member first keeps this walk intact if a destructor starts another routine.
    for (const auto& running : std::exchange(routines, {})) running->Stop();
}

}  // namespace Praxim
