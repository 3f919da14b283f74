#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/reflection/Value.h"
#include "engine/scene/Component.h"
#include "framework/foundation/execution/ConditionalExecution.h"

namespace Praxim {

/// Routines that wait, and then run an action.
namespace Routines {

Routine WaitSecondsThen(float seconds, Action action);
Routine WaitUntilThen(Condition condition, Action action);
Routine WaitForEndOfFrameThen(Action action);
Routine ExecuteOnFrameIndex(Action action, int64_t frameIndex);

}  // namespace Routines

/// Unlike those of `Execute`, these actions are dropped when the component's object is deactivated.
namespace BehaviourExtensions {

RoutineHandle WaitSecondsThenInvoke(Component& behaviour, float delaySeconds, Action action);
RoutineHandle ExecuteOnEndOfFrame(Component& behaviour, Action action);
/// With no frames the action runs inside the call.
RoutineHandle ExecuteAfterFrames(Component& behaviour, Action action, int frameFuture);

}  // namespace BehaviourExtensions

/// Runs a routine until it hands out a `T` with `co_yield`. Another routine can `co_await` it.
template <class T>
class RoutineWithResult {
public:
    RoutineWithResult(Component& behaviour, Routine sequence)
        : routine(behaviour.StartRoutine(Run(std::move(sequence), result))) {}

    /// The default value until there is a result.
    const T& ReturnValue() const { return *result; }
    void SetReturnValue(T value) { *result = std::move(value); }
    Wait operator co_await() const { return routine.operator co_await(); }
    operator RoutineHandle() const { return routine; }  // NOLINT(google-explicit-constructor): waited for as one

private:
    static Routine Run(Routine sequence, std::shared_ptr<T> result) {
        while (sequence.Advance()) {
            if (const Value* value = sequence.Yielded(); value && value->GetType() == &TypeOf<T>()) {
                *result = value->As<T>();
                co_return;
            }
            co_await sequence.TakeWait();
        }
    }

    std::shared_ptr<T> result = std::make_shared<T>();
    RoutineHandle routine;
};

namespace BehaviourExtensions {

/// Runs the routine on the behaviour until it hands out a `T`.
template <class T>
RoutineWithResult<T> StartRoutine(Component& behaviour, Routine routine) {
    return RoutineWithResult<T>(behaviour, std::move(routine));
}

}  // namespace BehaviourExtensions
}  // namespace Praxim
