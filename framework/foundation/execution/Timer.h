#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Praxim {

/// A countdown in scaled time that can be stopped and started again. It runs on a component, ends with it, and keeps
/// itself alive while it counts.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    /// Throws `ArgumentException` for negative seconds or no action.
    static std::shared_ptr<Timer> Create(Action executeOnTimeout, float seconds, Component& behaviour,
                                         bool repeating = false, bool startAtOnce = true);

    /// Whether it is counting down.
    bool Enabled() const { return routine.IsRunning(); }
    /// Does nothing while it is counting down.
    void Start();
    void Stop() { routine.Stop(); }

    /// Read anew for each countdown.
    float Seconds = 0;
    Action ExecuteOnTimeout;
    bool Loop = false;

private:
    Timer() = default;
    static Routine CountDown(std::shared_ptr<Timer> timer);

    Ref<Component> source;
    RoutineHandle routine;
};

}  // namespace Praxim
