/*
 * Tests the work listed for a loop on each pass of that loop and drops an entry once its test
 * returns true; an update pass then advances the promise timer. End-of-frame actions wait in a
 * queue that a single routine drains, started when an action arrives and none is running.
 */
#include "framework/foundation/execution/Scheduler.h"

#include <utility>

#include <fmt/format.h>

#include "engine/scene/Time.h"

namespace Praxim {

void Scheduler::AddExecutionObject(ExecutionLoop loop, std::shared_ptr<IConditionalExecution> execution) {
    const auto index = static_cast<size_t>(loop);
    if (index >= executions.size()) {
        throw ArgumentOutOfRangeException(fmt::format("executionLoop: {}", static_cast<int>(loop)));
    }
    executions[index].push_back(std::move(execution));
}

void Scheduler::InternalOnEndOfFrame(Action action) {
    endOfFrameActions.push_back(std::move(action));
    if (!endOfFrameDrain.IsRunning()) endOfFrameDrain = StartRoutine(ExecuteOnEndOfFrame());
}

void Scheduler::OnUpdate() {
    UpdateExecutions(ExecutionLoop::Update);
    timer.Update(Time::DeltaTime());
}

void Scheduler::UpdateExecutions(ExecutionLoop loop) {
    auto& list = executions.at(static_cast<size_t>(loop));
    size_t kept = 0;
    // By index, since the list can grow under any test.
    for (size_t i = 0; i < list.size(); ++i) {
        // Moved out before the test, since an addition may reallocate the list. As kept never
        // passes i, survivors slide down in order: of three with the second done, the third lands
        // in slot 1.
        auto execution = std::move(list[i]);
        if (!execution->CheckExecute()) list[kept++] = std::move(execution);
    }
    list.resize(kept);
}

Routine Scheduler::ExecuteOnEndOfFrame() {
    co_await WaitForEndOfFrame();
    // Checked anew after each action, so one queued by an action runs in the same drain.
    while (!endOfFrameActions.empty()) {
        const Action action = std::move(endOfFrameActions.front());
        endOfFrameActions.pop_front();
        Guarded(action);
    }
}

}  // namespace Praxim
