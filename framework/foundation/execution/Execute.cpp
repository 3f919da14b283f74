#include "framework/foundation/execution/Execute.h"

#include <utility>

#include "engine/scene/Background.h"
#include "framework/foundation/execution/Scheduler.h"
#include "framework/foundation/execution/StatefulRoutine.h"

namespace Praxim {
namespace {

constexpr size_t MainThreadQueueCapacity = 100;

ExecutionHandle InternalAddDelayedAction(ExecutionLoop loop, float seconds, Action action, bool ignoreTimeScale) {
    const auto execution = std::make_shared<DelayedAction>(seconds, std::move(action), ignoreTimeScale);
    Scheduler::Self().AddExecutionObject(loop, execution);
    return execution;
}

/// Tested at once, and kept for the loop's passes only when it has not run.
ExecutionHandle InternalUntil(ExecutionLoop loop, Condition condition, Action repeated, Action action) {
    const auto execution =
        std::make_shared<ConditionalAction>(std::move(condition), std::move(action), std::move(repeated));
    if (!execution->CheckExecute()) Scheduler::Self().AddExecutionObject(loop, execution);
    return execution;
}

ExecutionHandle InternalOnCondition(ExecutionLoop loop, Condition condition, Action action) {
    return InternalUntil(loop, std::move(condition), nullptr, std::move(action));
}

/// The runs of an interval, of which one at a time is waited for.
struct IntervalRuns {
    bool IsOver() const { return armed->IsCancelled() || (unarmed <= 0 && armed->HasExecuted()); }

    void ArmNext() {
        if (armed && !armed->HasExecuted()) return;
        armed = InternalAddDelayedAction(loop, seconds, action, false);
        --unarmed;
    }

    ExecutionLoop loop;
    float seconds;
    int unarmed;
    Action action;
    ExecutionHandle armed;
};

/// The runs wait in scaled time.
ExecutionHandle InternalIntervalSeconds(ExecutionLoop loop, float seconds, int count, Action action) {
    if (count <= 0) return InternalOnCondition(loop, [] { return true; }, nullptr);
    const auto runs = std::make_shared<IntervalRuns>(loop, seconds, count, std::move(action));
    runs->ArmNext();
    return InternalUntil(loop, Detached([runs] { return runs->IsOver(); }), Detached([runs] { runs->ArmNext(); }),
                         Detached([runs] { runs->armed->Cancel(); }));
}

}  // namespace

ExecutionHandle Execute::Delayed(float seconds, Action action, bool ignoreTimeScale) {
    return InternalAddDelayedAction(ExecutionLoop::Update, seconds, std::move(action), ignoreTimeScale);
}

ExecutionHandle Execute::OnCondition(Condition condition, Action action) {
    return InternalOnCondition(ExecutionLoop::Update, std::move(condition), std::move(action));
}

ExecutionHandle Execute::Until(Condition condition, Action repeated, Action onStop) {
    return InternalUntil(ExecutionLoop::Update, std::move(condition), std::move(repeated), std::move(onStop));
}

ExecutionHandle Execute::Interval(float seconds, int count, Action action) {
    return InternalIntervalSeconds(ExecutionLoop::Update, seconds, count, std::move(action));
}

void Execute::OnEndOfFrame(Action action) {
    Scheduler::Self().InternalOnEndOfFrame(std::move(action));
}

bool Execute::UntilConditionTrueExecution(const Condition& condition, const Action& action) {
    const bool holds = condition();
    if (!holds && action.IsSet()) action();
    return holds;
}

void Execute::OnMainThread(Action action) {
    const std::shared_ptr<Mailbox> mailbox = Engine::Current().GetMailbox();
    mailbox->PostWhenThereIsRoom(std::move(action), MainThreadQueueCapacity);
}

std::shared_ptr<IRoutineHandle> Execute::Routine(Praxim::Routine routine) {
    return Routine(std::move(routine), Scheduler::Self());
}

std::shared_ptr<IRoutineHandle> Execute::Routine(Praxim::Routine routine, Component& owner) {
    return StatefulRoutine::Start(owner, std::move(routine));
}

Promise Execute::RoutineAsPromise(Praxim::Routine routine) {
    return RoutineAsPromise(std::move(routine), Scheduler::Self());
}

Promise Execute::RoutineAsPromise(Praxim::Routine routine, Component& owner) {
    const Praxim::Promise promise;
    const auto running = StatefulRoutine::Start(owner, std::move(routine),
                                                Detached([promise](const Error& error) { promise.Reject(error); }));
    // Its object's destruction stops the routine, and so rejects the promise.
    const Ref<StatefulRoutineContainer> container = owner.Object().AddComponent<StatefulRoutineContainer>();
    container->SetHandle(running);
    const auto cleanUp = [handle = std::weak_ptr(running), container] {
        if (const auto held = handle.lock()) held->SetExceptionhandler(nullptr);
        if (container) container->Destroy();
    };
    const auto settle = [promise, cleanUp, ownerName = owner.ToString()](RoutineState state) {
        if (!promise.IsPending()) return;
        if (state == RoutineState::Finished) {
            cleanUp();
            promise.Resolve();
        } else if (state == RoutineState::Stopped) {
            cleanUp();
            promise.Reject(PromiseCancelledException("Coroutine was stopped on " + ownerName));
        }
    };
    if (!promise.IsPending()) cleanUp();
    running->StateChanged().AddListener(Detached(settle));
    // The engine ends the routines of a deactivated object without a word.
    OnCondition(Detached([running] { return !running->IsScheduled(); }),
                Detached([running, settle] { settle(running->State()); }));
    return promise;
}

ExecutionHandle Execute::Late::OnCondition(Condition condition, Action action) {
    return InternalOnCondition(ExecutionLoop::Late, std::move(condition), std::move(action));
}

ExecutionHandle Execute::Late::Until(Condition condition, Action repeated, Action onStop) {
    return InternalUntil(ExecutionLoop::Late, std::move(condition), std::move(repeated), std::move(onStop));
}

void Execute::Fixed::Delayed(float seconds, Action action, bool ignoreTimeScale) {
    InternalAddDelayedAction(ExecutionLoop::Fixed, seconds, std::move(action), ignoreTimeScale);
}

ExecutionHandle Execute::Fixed::OnCondition(Condition condition, Action action) {
    return InternalOnCondition(ExecutionLoop::Fixed, std::move(condition), std::move(action));
}

ExecutionHandle Execute::Fixed::Until(Condition condition, Action repeated, Action onStop) {
    return InternalUntil(ExecutionLoop::Fixed, std::move(condition), std::move(repeated), std::move(onStop));
}

Promise Execute::Promise::Wait(float seconds) {
    return Scheduler::Self().Timer().WaitFor(seconds);
}

Promise Execute::Promise::OnCondition(Condition condition) {
    return UpdateUntil(nullptr, std::move(condition));
}

Promise Execute::Promise::UpdateUntil(Action update, Condition condition) {
    if (!condition.IsSet()) throw ArgumentNullException("condition");
    const Praxim::Promise promise;
    const auto isOver = [promise, update, condition] {
        if (IsOrphaned(condition) || IsOrphaned(update)) promise.Cancel();
        if (!promise.IsPending() || condition()) return true;
        update();
        return false;
    };
    Scheduler::Self().Timer().WaitUntil(Detached(isOver)).Forward(promise);
    return promise;
}

Promise Execute::Promise::OnFrameEnd() {
    const Praxim::Promise promise;
    OnEndOfFrame(Detached([promise] { promise.Resolve(); }));
    return promise;
}

}  // namespace Praxim
