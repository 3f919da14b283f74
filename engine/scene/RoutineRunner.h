#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Routine.h"

namespace Praxim {

class Component;
struct Clock;

struct RunningRoutine {
    /// Lets go of the coroutine, unless that is in the middle of a step.
    void Stop();

    Ref<Component> owner;
    std::optional<Routine> routine;
    Wait wait;
    /// The frame in which it began to wait, and the time at which a wait for seconds is over.
    int64_t frame = 0;
    double due = 0;
    bool stepping = false;
    bool stopped = false;
};

/// Resumes the started routines when what they wait for has come.
class RoutineRunner {
public:
    enum class Moment { Update, EndOfFrame };

    explicit RoutineRunner(const Clock& clock) : clock(clock) {}

    RoutineHandle Start(Component& owner, Routine routine);
    void Resume(Moment moment);
    void Stop(const Component& owner);
    void StopAll();

private:
    bool IsDue(const RunningRoutine& running, Moment moment) const;
    void Step(RunningRoutine& running, std::optional<Moment> moment);

    const Clock& clock;
    std::vector<std::shared_ptr<RunningRoutine>> routines;
};

}  // namespace Praxim
