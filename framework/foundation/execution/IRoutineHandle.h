#pragma once

namespace Praxim {

enum class RoutineState { Ready, Running, Paused, Stopped, Finished };

/// The caller's side of a routine started with `Execute::Routine`. Letting go of it stops nothing.
class IRoutineHandle {
public:
    virtual ~IRoutineHandle() = default;

    /// `Stopped` also after an exception, and once the component that ran it is destroyed or deactivated.
    virtual RoutineState State() = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
};

}  // namespace Praxim
