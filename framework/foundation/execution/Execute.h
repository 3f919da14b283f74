#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Promise.h"
#include "engine/scene/Routine.h"
#include "framework/foundation/execution/IDeferredExecution.h"
#include "framework/foundation/execution/IRoutineHandle.h"

namespace Praxim {

class Component;

/// Defers work on the main thread. Work is tested once a frame in the order in which it was scheduled, and outlives
/// the loading of scenes. It is dropped when a callback's owner is gone, or has thrown, which is logged.
namespace Execute {

/// Never runs inside the call, even with no delay.
ExecutionHandle Delayed(float seconds, Action action, bool ignoreTimeScale = false);

/// Runs inside the call if the condition already holds.
ExecutionHandle OnCondition(Condition condition, Action action);

/// Runs `repeated` now and once a frame while the condition is false, and then `onStop` once.
ExecutionHandle Until(Condition condition, Action repeated, Action onStop = nullptr);

/// Runs the action `count` times, each after a wait. `Cancel` lets the run that is waited for take place;
/// `ForceExecute` ends the interval without it.
ExecutionHandle Interval(float seconds, int count, Action action);

/// After the frame is drawn.
void OnEndOfFrame(Action action);

/// Runs the action unless the condition holds, and says whether it does.
bool UntilConditionTrueExecution(const Condition& condition, const Action& action);

/// Any thread. Runs at the start of the next frame. Another thread waits while 100 actions are queued.
void OnMainThread(Action action);

/// Runs the first step now. Without an owner the routine outlives every component, so it must not be a method of one.
std::shared_ptr<IRoutineHandle> Routine(Praxim::Routine routine);
std::shared_ptr<IRoutineHandle> Routine(Praxim::Routine routine, Component& owner);

/// Rejected with what the routine throws, or with `PromiseCancelledException` when its owner ends it.
Praxim::Promise RoutineAsPromise(Praxim::Routine routine);
Praxim::Promise RoutineAsPromise(Praxim::Routine routine, Component& owner);

/// The same, after every component's update.
namespace Late {
ExecutionHandle OnCondition(Condition condition, Action action);
ExecutionHandle Until(Condition condition, Action repeated, Action onStop = nullptr);
}  // namespace Late

/// The same, in each physics step.
namespace Fixed {
void Delayed(float seconds, Action action, bool ignoreTimeScale = false);
ExecutionHandle OnCondition(Condition condition, Action action);
ExecutionHandle Until(Condition condition, Action repeated, Action onStop = nullptr);
}  // namespace Fixed

/// Waits that never settle inside the call. A callback that throws rejects its wait; one whose owner is gone
/// cancels it.
namespace Promise {
Praxim::Promise Wait(float seconds);
Praxim::Promise OnCondition(Condition condition);
/// Runs `update` once a frame while the condition is false.
Praxim::Promise UpdateUntil(Action update, Condition condition);
Praxim::Promise OnFrameEnd();
}  // namespace Promise

}  // namespace Execute
}  // namespace Praxim
