#pragma once

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/PromiseTimer.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/foundation/execution/ConditionalExecution.h"

namespace Praxim {

enum class ExecutionLoop { Update, Late, Fixed };

/// The component behind `Execute`: it holds the scheduled work and runs the routines that have no other owner.
class Scheduler final : public Lowlander<Scheduler> {
public:
    bool IsTransient() const override { return false; }

    /// What is added during a pass of its loop is tested in that same pass. Throws `ArgumentOutOfRangeException` for
    /// a loop that is none of the three.
    void AddExecutionObject(ExecutionLoop loop, std::shared_ptr<IConditionalExecution> execution);
    /// Runs after the frame is drawn, with every other action queued until then.
    void InternalOnEndOfFrame(Action action);
    PromiseTimer& Timer() { return timer; }

private:
    void OnUpdate() override;
    void OnLateUpdate() override { UpdateExecutions(ExecutionLoop::Late); }
    void OnFixedUpdate() override { UpdateExecutions(ExecutionLoop::Fixed); }

    void UpdateExecutions(ExecutionLoop loop);
    Routine ExecuteOnEndOfFrame();

    std::array<std::vector<std::shared_ptr<IConditionalExecution>>, 3> executions;
    std::deque<Action> endOfFrameActions;
    RoutineHandle endOfFrameDrain;
    PromiseTimer timer;
};

}  // namespace Praxim
