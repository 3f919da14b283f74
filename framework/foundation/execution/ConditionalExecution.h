#pragma once

#include <optional>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

/// Whether a callback was given, and its owner has gone since.
template <class Signature>
bool IsOrphaned(const Delegate<Signature>& callback) {
    return callback.IsSet() && !callback;
}

/// Throws `ArgumentNullException` naming the argument when no callback was given.
template <class Signature>
void ThrowIfNull(const Delegate<Signature>& argument, const char* argumentName) {
    if (!argument.IsSet()) throw ArgumentNullException(argumentName);
}

enum class ExecutionState { Pending = 0, Executing = 1, Complete = 2, Canceled = 3 };

/// The scheduler's side of an execution.
class IConditionalExecution {
public:
    virtual ~IConditionalExecution() = default;

    /// Runs the action if it is due. Returns whether the execution is over and may be dropped.
    virtual bool CheckExecute() = 0;
};

/// An action of type `T`, a delegate, with the test that says when it is due. What either throws is logged and
/// cancels the execution, as does the end of a callback's owner.
template <class T>
class ConditionalExecutionBase : public IDeferredExecution, public IConditionalExecution {
public:
    void ForceExecute() final {
        if (State() == ExecutionState::Pending) ExecuteActionInternal();
    }

    bool HasExecuted() const final {
        return executionState == ExecutionState::Executing || executionState == ExecutionState::Complete;
    }

    bool IsCancelled() const final { return State() == ExecutionState::Canceled; }

    void Cancel() final {
        if (executionState != ExecutionState::Pending) return;
        executionState = ExecutionState::Canceled;
        action = nullptr;
    }

    bool CheckExecute() final {
        if (State() != ExecutionState::Pending) return true;
        bool due = false;
        if (!Guarded([&] { due = IsConditionTrue(); })) Cancel();
        if (due) ForceExecute();
        return executionState != ExecutionState::Pending;
    }

protected:
    explicit ConditionalExecutionBase(T action) : action(std::move(action)) {}

    virtual bool IsConditionTrue() = 0;
    /// Runs the action, which may be missing.
    virtual void ExecuteAction(const T& action) = 0;
    virtual bool HasLostOwner() const { return IsOrphaned(action); }

private:
    ExecutionState State() const {
        return executionState == ExecutionState::Pending && HasLostOwner() ? ExecutionState::Canceled : executionState;
    }

    /// While the action runs it counts as executed, so that it can neither cancel nor run itself again.
    void ExecuteActionInternal() {
        executionState = ExecutionState::Executing;
        // A handle that is kept must not keep what the action captured.
        const T once = std::exchange(action, nullptr);
        const bool ran = Guarded([&] { ExecuteAction(once); });
        if (!ran) {
            executionState = ExecutionState::Canceled;
        } else if (executionState == ExecutionState::Executing) {
            executionState = ExecutionState::Complete;
        }
    }

    T action;
    ExecutionState executionState = ExecutionState::Pending;
};

/// Due when a condition holds. Each test that fails runs `whileWaiting`.
class ConditionalAction final : public ConditionalExecutionBase<Action> {
public:
    /// Throws `ArgumentNullException` without a condition.
    ConditionalAction(Condition conditionChecker, Action action, Action whileWaiting = nullptr);

private:
    bool IsConditionTrue() override;
    void ExecuteAction(const Action& action) override { action(); }
    bool HasLostOwner() const override;

    Condition conditionChecker;
    Action whileWaiting;
};

namespace Detail {
/// Now, on the clock that a delay counts in.
double ExecutionClock(bool ignoreTimeScale);
}  // namespace Detail

/// Due some seconds after it was made, in game time or, ignoring the time scale, in real time.
template <class T>
class DelayedActionBase : public ConditionalExecutionBase<T> {
protected:
    DelayedActionBase(float delay, T action, bool ignoreTimeScale)
        : ConditionalExecutionBase<T>(std::move(action)),
          timeCreated(Detail::ExecutionClock(ignoreTimeScale)),
          delay(delay),
          ignoreTimeScale(ignoreTimeScale) {}

private:
    bool IsConditionTrue() final {
        // Sixty frames are a second, although their sum falls a hair short of it.
        return Detail::ExecutionClock(ignoreTimeScale) + 1e-6 >= timeCreated + delay;
    }

    double timeCreated;
    float delay;
    bool ignoreTimeScale;
};

class DelayedAction final : public DelayedActionBase<Action> {
public:
    DelayedAction(float delay, Action action, bool ignoreTimeScale)
        : DelayedActionBase(delay, std::move(action), ignoreTimeScale) {}

private:
    void ExecuteAction(const Action& action) override { action(); }
};

/// Hands its action an input after a delay in game time: a value given at the start, or one asked for at the run.
template <class TInput>
class DelayedInputAction final : public DelayedActionBase<Delegate<void(TInput)>> {
public:
    DelayedInputAction(float delay, TInput cachedInput, Delegate<void(TInput)> action)
        : DelayedActionBase<Delegate<void(TInput)>>(delay, std::move(action), false),
          cachedInput(std::move(cachedInput)) {}

    DelayedInputAction(float delay, Delegate<TInput()> inputGetter, Delegate<void(TInput)> action)
        : DelayedActionBase<Delegate<void(TInput)>>(delay, std::move(action), false),
          inputGetter(std::move(inputGetter)) {}

private:
    void ExecuteAction(const Delegate<void(TInput)>& action) override {
        if (action.IsSet()) action(inputGetter.IsSet() ? inputGetter() : *cachedInput);
    }

    Delegate<TInput()> inputGetter;
    std::optional<TInput> cachedInput;
};

/// Due when a condition holds, or an input condition holds for the input; then the action gets the input. The input
/// is a value given at the start, or one asked for anew at every use.
template <class TInput>
class ConditionalActionInput final : public ConditionalExecutionBase<Delegate<void(TInput)>> {
public:
    using InputAction = Delegate<void(TInput)>;

    /// Each form throws `ArgumentNullException` for a missing condition, and then for a missing getter.
    ConditionalActionInput(Condition conditionChecker, TInput input, InputAction action)
        : ConditionalExecutionBase<InputAction>(std::move(action)),
          conditionChecker(std::move(conditionChecker)),
          input(std::move(input)) {
        ThrowIfNull(this->conditionChecker, "conditionChecker");
    }

    ConditionalActionInput(Condition conditionChecker, Delegate<TInput()> inputGetter, InputAction action)
        : ConditionalExecutionBase<InputAction>(std::move(action)),
          conditionChecker(std::move(conditionChecker)),
          inputGetter(std::move(inputGetter)) {
        ThrowIfNull(this->conditionChecker, "conditionChecker");
        ThrowIfNull(this->inputGetter, "inputGetter");
    }

    ConditionalActionInput(Delegate<bool(TInput)> inputConditionChecker, TInput input, InputAction action)
        : ConditionalExecutionBase<InputAction>(std::move(action)),
          inputConditionChecker(std::move(inputConditionChecker)),
          input(std::move(input)) {
        ThrowIfNull(this->inputConditionChecker, "inputConditionChecker");
    }

    ConditionalActionInput(Delegate<bool(TInput)> inputConditionChecker, Delegate<TInput()> inputGetter,
                           InputAction action)
        : ConditionalExecutionBase<InputAction>(std::move(action)),
          inputConditionChecker(std::move(inputConditionChecker)),
          inputGetter(std::move(inputGetter)) {
        ThrowIfNull(this->inputConditionChecker, "inputConditionChecker");
        ThrowIfNull(this->inputGetter, "inputGetter");
    }

private:
    TInput Input() const { return inputGetter.IsSet() ? inputGetter() : *input; }

    bool IsConditionTrue() override {
        return inputConditionChecker.IsSet() ? inputConditionChecker(Input()) : conditionChecker();
    }

    void ExecuteAction(const InputAction& action) override {
        if (action.IsSet()) action(Input());
    }

    bool HasLostOwner() const override {
        return ConditionalExecutionBase<InputAction>::HasLostOwner() || IsOrphaned(conditionChecker) ||
               IsOrphaned(inputConditionChecker) || IsOrphaned(inputGetter);
    }

    Condition conditionChecker;
    Delegate<bool(TInput)> inputConditionChecker;
    Delegate<TInput()> inputGetter;
    std::optional<TInput> input;
};

}  // namespace Praxim
