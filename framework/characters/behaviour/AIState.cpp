/*
 * Drives a behaviour state through its sequence and out through its exits. ProgressState enters
 * the events that stand before a task and then the task; Tick polls those events, which start and
 * stop sub-states, and ticks the task unless sub-states hold it. Taking an exit merely records
 * targets in NextStates and sets WantsStateChange; the switch itself is not made here.
 * ResolveAfterLoading has to run first, since exits and events hold plain ids until then.
 */
#include "framework/characters/behaviour/AIState.h"

#include <algorithm>

#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/AITasks.h"
#include "framework/characters/behaviour/KernelFields.h"

namespace Praxim {

void AISequenceItem::SetAgent(AIAgent& agent) {
    Agent = &agent;
}

void AISequenceItem::Read(KernelFields& fields) {
    fields.Text("Name", Name);
}

Status AIEvent::Tick() {
    // Failed here means "not active", not an error; AIState::Tick uses it to stop the event's
    // sub-state.
    isActive = Evaluate();
    return isActive ? Status::Success : Status::Failed;
}

void AIEvent::Read(KernelFields& fields) {
    AISequenceItem::Read(fields);
    fields.Int("StateId", StateId);
}

void AIStateExit::SetAgent(AIAgent& agent) {
    Agent = &agent;
}

void AIStateExit::Read(KernelFields& fields) {
    fields.IntList("StateIds", "StateId", StateIds);
    fields.Text("Name", Name);
}

void AIStateExitEvent::SetAgent(AIAgent& agent) {
    AIStateExit::SetAgent(agent);
    // Listening starts when the agent is set, not when the state is entered, so EventName must
    // have been read by then.
    if (!EventName.empty()) agent.AddEventListener({this, &AIStateExitEvent::OnEvent}, EventName);
}

void AIStateExitEvent::Read(KernelFields& fields) {
    AIStateExit::Read(fields);
    fields.Text("EventName", EventName);
}

void AIStateExitEvent::OnEvent(const std::string&) {
    if (OwnerState) OwnerState->TransitionTo(NextStates);
}

void AIState::SetAgent(AIAgent& agent) {
    Agent = &agent;
    for (const auto* list : {&Sequence, &SequenceEnter, &SequenceExit})
        for (const auto& item : *list) item->SetAgent(agent);
    for (const auto& exit : Exits) exit->SetAgent(agent);
}

void AIState::Read(KernelFields& fields) {
    fields.Bool("IsRootState", IsRootState);
    fields.Text("Name", Name);
    fields.Int("Id", Id);
    fields.Items("Sequence", Sequence);
    fields.Items("SequenceEnter", SequenceEnter);
    fields.Items("SequenceExit", SequenceExit);
    fields.Exits("Exits", Exits);
}

void AIState::RunAtOnce(const std::vector<std::unique_ptr<AISequenceItem>>& items) {
    // Each item gets a single tick and its status is ignored, so a task that needs time, such as a
    // wait, is not waited for here.
    for (const auto& item : items) {
        item->Enter();
        item->Tick();
        item->Exit();
    }
}

void AIState::Enter() {
    RunAtOnce(SequenceEnter);
    // ProgressState increments first, so -1 makes it begin at item 0. The old targets are cleared
    // before that call because an empty sequence takes its Success exit inside it.
    currentSequenceIndex = -1;
    NextStates.clear();
    WantsStateChange = false;
    ProgressState();
}

void AIState::Exit() {
    RunAtOnce(SequenceExit);
}

void AIState::ExitEventStates() {
    for (const Ref<AIEventState>& state : CurrentEventStates) state->Exit();
    CurrentEventStates.clear();
}

// With a sequence of event, event, task, task, the first call enters items 0 and 1 as events and
// item 2 as the task. The second drops both events and enters item 3; the third finds 4 >= 4 and
// takes the Success exit. Events are thus watched just for the task that follows them.
void AIState::ProgressState() {
    for (const Ref<AIEvent>& event : CurrentSequenceEvents) event->Exit();
    CurrentSequenceEvents.clear();
    if (CurrentSequenceTask) CurrentSequenceTask->Exit();
    ++currentSequenceIndex;
    const int count = static_cast<int>(Sequence.size());
    if (currentSequenceIndex >= count) {
        ExitState(AIStateExit::SUCCESS);
        return;
    }
    ExitEventStates();
    while (currentSequenceIndex < count && Sequence[currentSequenceIndex]->IsEvent()) {
        auto& event = static_cast<AIEvent&>(*Sequence[currentSequenceIndex]);
        event.Enter();
        CurrentSequenceEvents.emplace_back(&event);
        ++currentSequenceIndex;
    }
    if (currentSequenceIndex >= count) {
        // Events with no task after them: the document reader refuses these, and a state built in code that has
        // them ends as though its last task had succeeded, rather than watch events for nothing.
        for (const Ref<AIEvent>& event : CurrentSequenceEvents) event->Exit();
        CurrentSequenceEvents.clear();
        CurrentSequenceTask = {};
        ExitState(AIStateExit::SUCCESS);
        return;
    }
    CurrentSequenceTask = &static_cast<AITask&>(*Sequence[currentSequenceIndex]);
    CurrentSequenceTask->Enter();
}

void AIState::Tick() {
    const size_t runningBefore = CurrentEventStates.size();
    for (size_t i = 0; i < CurrentSequenceEvents.size(); ++i) {
        AIEvent& event = *CurrentSequenceEvents[i];
        const bool active = event.Tick() == Status::Success;
        AIEventState* state = event.EventState.Get();
        if (!state) continue;
        // The lookup keeps an event that stays active from entering its sub-state again on every
        // tick.
        const auto running =
            std::ranges::find_if(CurrentEventStates, [&](const Ref<AIEventState>& s) { return s == state; });
        if (!active) {
            if (running != CurrentEventStates.end()) {
                CurrentEventStates.erase(running);
                state->Exit();
            }
        } else if (running == CurrentEventStates.end()) {
            CurrentEventStates.emplace_back(state);
            state->Enter();
        }
    }

    if (!CurrentEventStates.empty()) {
        bool resumes = false;
        for (size_t i = 0; i < CurrentEventStates.size(); ++i) {
            AIEventState& state = *CurrentEventStates[i];
            state.Tick();
            if (state.Yielded) {
                // A yield releases this state only if its current task waits for one. The flag
                // goes to the task, which then succeeds in the tick below, and ProgressState ends
                // the sub-states.
                if (auto* wait = dynamic_cast<AITaskWaitForYield*>(CurrentSequenceTask.Get())) {
                    wait->Yielded = true;
                    state.Yielded = false;
                    resumes = true;
                }
            }
            // The first sub-state that has targets hands them up; once NextStates is filled, those
            // of later sub-states are ignored.
            if (NextStates.empty() && !state.NextStates.empty()) {
                for (const Ref<AIEventState>& other : CurrentEventStates) other->Exit();
                TransitionTo(state.NextStates);
            }
        }
        if (!NextStates.empty()) ExitEventStates();
        // Running sub-states hold the task: it is not ticked until they have ended or one has
        // yielded to it.
        if (!resumes) return;
    }

    if (!CurrentSequenceTask) return;
    if (runningBefore > 0) CurrentSequenceTask->Resume();
    switch (CurrentSequenceTask->Tick()) {
        case Status::Failed: ExitState(AIStateExit::FAILURE); break;
        case Status::Success: ProgressState(); break;
        case Status::InProgress:
        case Status::None: break;
    }
}

// The first exit of exactly that name is taken. With no such exit nothing is recorded and the
// state stays as it is.
void AIState::ExitState(std::string_view exitName) {
    const auto exit = std::ranges::find(Exits, exitName, [](const auto& e) -> std::string_view { return e->Name; });
    if (exit != Exits.end()) TransitionTo((*exit)->NextStates);
}

void AIState::TransitionTo(AIState& state) {
    WantsStateChange = true;
    NextStates.emplace_back(&state);
}

// Targets are appended to those already recorded. An empty list still sets WantsStateChange, so a
// state can ask to end without a successor.
void AIState::TransitionTo(const std::vector<Ref<AIState>>& states) {
    WantsStateChange = true;
    NextStates.insert(NextStates.end(), states.begin(), states.end());
}

void AIState::ResolveAfterLoading(AIKernel& kernel) {
    Kernel = &kernel;
    for (const auto& exit : Exits) {
        exit->OwnerState = this;
        for (const int id : exit->StateIds) {
            // Negative ids stand for no target. Unknown ids are dropped and repeats link once: {3,
            // 3, -1} gives one link if state 3 exists.
            if (id < 0) continue;
            AIState* next = kernel.GetState(id);
            if (next && std::ranges::find(exit->NextStates, Ref<AIState>(next)) == exit->NextStates.end())
                exit->NextStates.emplace_back(next);
        }
    }
    for (const auto* list : {&Sequence, &SequenceEnter, &SequenceExit})
        for (const auto& item : *list) item->OwnerState = this;
    for (const auto& item : Sequence) {
        if (!item->IsEvent()) continue;
        auto& event = static_cast<AIEvent&>(*item);
        // The id of a state that is not an AIEventState gives null, and the event then starts
        // nothing.
        if (event.StateId >= 0) event.EventState = dynamic_cast<AIEventState*>(kernel.GetState(event.StateId));
    }
}

void AIEventState::Enter() {
    AIState::Enter();
    Yielded = false;
}

// The base's Enter is left out on purpose: its ProgressState would take the Success exit at once
// for an empty sequence, before any condition is checked.
void AICondition::Enter() {
    NextStates.clear();
    WantsStateChange = false;
}

void AICondition::CheckCondition() {
    if (const AIStateExit* first = ExitAt(0)) TakeExit(*first);
}

void AICondition::TakeExit(const AIStateExit& exit) {
    TransitionTo(exit.NextStates);
}

}  // namespace Praxim
