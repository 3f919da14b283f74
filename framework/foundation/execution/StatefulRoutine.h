#pragma once

#include <memory>
#include <utility>

#include "engine/scene/Component.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"
#include "framework/foundation/execution/IRoutineHandle.h"

namespace Praxim {

/// A routine that can be paused and watched, and whose exceptions are caught. It keeps itself alive while it runs.
class StatefulRoutine final : public IRoutineHandle {
public:
    using ExceptionHandler = ActionOf<const Error&>;

    /// Runs the first step now. An exception goes to the handler, or else to the log.
    static std::shared_ptr<StatefulRoutine> Start(Component& container, Routine sequence,
                                                  ExceptionHandler exceptionHandler = nullptr);

    RoutineState State() override;
    void Resume() override;
    void Pause() override;
    void Stop() override;

    /// Where an exception of the routine goes instead of the log.
    const ExceptionHandler& Exceptionhandler() const { return exceptionHandler; }
    void SetExceptionhandler(ExceptionHandler handler) { exceptionHandler = std::move(handler); }

    /// A routine that ends in its first step reports `Finished` again a frame later, for those who listen too late.
    IEngineEventOf<RoutineState>& StateChanged() { return onStateChanged; }
    /// Whether the engine will come back to it.
    bool IsScheduled() const { return routine.IsRunning(); }

private:
    StatefulRoutine(Component& container, ExceptionHandler exceptionHandler);

    static Routine Supervise(std::shared_ptr<StatefulRoutine> self, Routine sequence);
    /// Returns whether there is another step to wait for.
    bool Advance(Routine& sequence);
    void Report(const Error& error) const;
    bool IsOver() const { return state == RoutineState::Stopped || state == RoutineState::Finished; }
    void SetState(RoutineState value);

    Ref<Component> container;
    ExceptionHandler exceptionHandler;
    RoutineHandle routine;
    RoutineState state = RoutineState::Ready;
    InterfacedEngineEventOf<RoutineState> onStateChanged;
};

/// Stops a routine when its object is destroyed, unless the routine has finished.
class StatefulRoutineContainer final : public Component {
public:
    /// Keeps the first handle, and logs an error for another.
    void SetHandle(std::shared_ptr<IRoutineHandle> handle);

private:
    void OnDestroyed() override;

    std::shared_ptr<IRoutineHandle> routineHandle;
};

}  // namespace Praxim
