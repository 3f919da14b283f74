#include "framework/foundation/execution/ConditionalExecution.h"

#include <utility>

#include "engine/core/Logger.h"
#include "engine/scene/Time.h"

namespace Praxim {

using enum ExecutionState;

ExecutionState ConditionalExecutionBase::State() const {
    return executionState == Pending && HasLostOwner() ? Canceled : executionState;
}

bool ConditionalExecutionBase::HasExecuted() const {
    return executionState == Executing || executionState == Complete;
}

bool ConditionalExecutionBase::IsCancelled() const {
    return State() == Canceled;
}

void ConditionalExecutionBase::Cancel() {
    if (executionState != Pending) return;
    executionState = Canceled;
    action = nullptr;
}

void ConditionalExecutionBase::ForceExecute() {
    if (State() != Pending) return;
    executionState = Executing;
    // A handle that is kept must not keep what the action captured.
    const Action once = std::exchange(action, nullptr);
    executionState = Guarded(once) ? Complete : Canceled;
}

bool ConditionalExecutionBase::CheckExecute() {
    if (State() != Pending) return true;
    bool due = false;
    if (!Guarded([&] { due = IsConditionTrue(); })) Cancel();
    if (due) ForceExecute();
    return executionState != Pending;
}

ConditionalAction::ConditionalAction(Condition conditionChecker, Action action, Action whileWaiting)
    : ConditionalExecutionBase(std::move(action)),
      conditionChecker(std::move(conditionChecker)),
      whileWaiting(std::move(whileWaiting)) {
    if (!this->conditionChecker.IsSet()) throw ArgumentNullException("conditionChecker");
}

bool ConditionalAction::IsConditionTrue() {
    if (conditionChecker()) return true;
    whileWaiting();
    return false;
}

bool ConditionalAction::HasLostOwner() const {
    return ConditionalExecutionBase::HasLostOwner() || IsOrphaned(conditionChecker) || IsOrphaned(whileWaiting);
}

DelayedAction::DelayedAction(float delay, Action action, bool ignoreTimeScale)
    : ConditionalExecutionBase(std::move(action)), ignoreTimeScale(ignoreTimeScale), dueTime(Now() + delay) {}

bool DelayedAction::IsConditionTrue() {
    // Sixty frames are a second, although their sum falls a hair short of it.
    return Now() + 1e-6 >= dueTime;
}

double DelayedAction::Now() const {
    return ignoreTimeScale ? Time::UnscaledNow() : Time::Now();
}

}  // namespace Praxim
