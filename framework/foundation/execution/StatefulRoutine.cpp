/*
 * Drives a wrapped routine step by step from a supervising coroutine, which runs on the container
 * component and announces changes of state. Pausing only sets the state: the supervisor finishes
 * the wait in hand, then idles frame by frame until the state changes. An exception is reported
 * first and then ends the routine as stopped.
 */
#include "framework/foundation/execution/StatefulRoutine.h"

#include <utility>

namespace Praxim {

using enum RoutineState;

StatefulRoutine::StatefulRoutine(Component& container, ExceptionHandler exceptionHandler)
    : container(container), exceptionHandler(std::move(exceptionHandler)) {}

std::shared_ptr<StatefulRoutine> StatefulRoutine::Start(Component& container, Routine sequence,
                                                        ExceptionHandler exceptionHandler) {
    const std::shared_ptr<StatefulRoutine> started(new StatefulRoutine(container, std::move(exceptionHandler)));
    started->routine = container.StartRoutine(Supervise(started, std::move(sequence)));
    return started;
}

RoutineState StatefulRoutine::State() {
    // A routine that the engine no longer runs, yet that never reached an end state, is found out
    // here, so merely asking for the state can raise the event.
    if (!IsOver() && !IsScheduled()) SetState(Stopped);
    return state;
}

void StatefulRoutine::Pause() {
    if (State() == Running) SetState(Paused);
}

void StatefulRoutine::Resume() {
    if (State() == Paused) SetState(Running);
}

void StatefulRoutine::Stop() {
    routine.Stop();
    if (!IsOver()) SetState(Stopped);
}

Routine StatefulRoutine::Supervise(std::shared_ptr<StatefulRoutine> self, Routine sequence) {
    self->SetState(Running);
    bool firstStep = true;
    for (; self->Advance(sequence); firstStep = false) {
        co_await sequence.TakeWait();
        while (self->state == Paused) co_await NextFrame();
    }
    // A stop or an exception has already set the final state, which Finished must not overwrite.
    if (self->IsOver()) co_return;

    self->SetState(Finished);
    // Still true only when the very first step ended the sequence, before Start could return and
    // let a caller subscribe.
    if (!firstStep) co_return;
    co_await NextFrame();
    self->SetState(Finished);
}

bool StatefulRoutine::Advance(Routine& sequence) {
    try {
        // The step itself may have called Stop, so the state is looked at after it.
        return sequence.Advance() && !IsOver();
    } catch (...) {
        Report(Error::Current());
        SetState(Stopped);
        return false;
    }
}

void StatefulRoutine::Report(const Error& error) const {
    if (exceptionHandler) return exceptionHandler(error);
    Logger::Error("Exception in coroutine: " + error.Message(), container.Get());
    Logger::Exception(error, container.Get());
}

void StatefulRoutine::SetState(RoutineState value) {
    state = value;
    onStateChanged.Invoke(value);
}

void StatefulRoutineContainer::SetHandle(std::shared_ptr<IRoutineHandle> handle) {
    if (routineHandle) {
        Logger::Error("Handle was already set!", this);
        return;
    }
    routineHandle = std::move(handle);
}

void StatefulRoutineContainer::OnDestroyed() {
    if (routineHandle && routineHandle->State() != Finished) routineHandle->Stop();
    routineHandle.reset();
}

}  // namespace Praxim
