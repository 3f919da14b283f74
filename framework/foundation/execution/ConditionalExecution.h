#pragma once

#include "engine/core/Delegate.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

/// Whether a callback was given, and its owner has gone since.
template <class Signature>
bool IsOrphaned(const Delegate<Signature>& callback) {
    return callback.IsSet() && !callback;
}

enum class ExecutionState { Pending, Executing, Complete, Canceled };

/// An action with the test that says when it is due. What either throws is logged and cancels the execution, as does
/// the end of a callback's owner.
class ConditionalExecutionBase : public IDeferredExecution {
public:
    void ForceExecute() final;
    bool HasExecuted() const final;
    bool IsCancelled() const final;
    void Cancel() final;

    /// Runs the action if it is due. Returns whether the execution is over.
    bool CheckExecute();

protected:
    explicit ConditionalExecutionBase(Action action) : action(std::move(action)) {}

    virtual bool IsConditionTrue() = 0;
    virtual bool HasLostOwner() const { return IsOrphaned(action); }

private:
    ExecutionState State() const;

    Action action;
    ExecutionState executionState = ExecutionState::Pending;
};

/// Due when a condition holds. Each test that fails runs `whileWaiting`.
class ConditionalAction final : public ConditionalExecutionBase {
public:
    /// Throws `ArgumentNullException` without a condition.
    ConditionalAction(Condition conditionChecker, Action action, Action whileWaiting = nullptr);

private:
    bool IsConditionTrue() override;
    bool HasLostOwner() const override;

    Condition conditionChecker;
    Action whileWaiting;
};

/// Due some seconds after it was made.
class DelayedAction final : public ConditionalExecutionBase {
public:
    DelayedAction(float delay, Action action, bool ignoreTimeScale);

private:
    bool IsConditionTrue() override;
    double Now() const;

    bool ignoreTimeScale;
    double dueTime;
};

}  // namespace Praxim
