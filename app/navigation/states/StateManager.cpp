/*
 * Runs a list of named states, one current at a time, and shows or hides panels as they change.
 * StateManager picks the index; each change normally exits the old state, moves the index and
 * enters the new one. A State calls its own handlers and resolves its StatePanels, which pass the
 * request to PanelSupervisor by panel name. Changes do not wait for panels to finish: their
 * completion arrives later through callbacks.
 */
#include "app/navigation/states/StateManager.h"

#include <fmt/format.h>

#include "app/navigation/util/Util.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/log/Log.h"
#include "framework/ui/panels/ISupervisedPanel.h"
#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {
namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

void Write(DebugLevel debugLevel, DebugLevel line, Color color, std::string_view text) {
    // A line is written when the configured level is at least the line's own, so the order of the
    // enum's values matters.
    if (static_cast<int>(debugLevel) >= static_cast<int>(line)) Util::Log(text, color);
}

}  // namespace

void StatePanel::Describe(TypeBuilder<StatePanel>& type) {
    type.Field("IsExpanded", &StatePanel::IsExpanded)
        .Field("Name", &StatePanel::Name)
        .Field("Show", &StatePanel::Show)
        .Field("IsOverrideDuration", &StatePanel::IsOverrideDuration)
        .Field("DurationOverride", &StatePanel::DurationOverride)
        .Field("OnCompleteEvent", &StatePanel::OnCompleteEvent);
}

// Resolve later gives this name to PanelSupervisor, so it has to stay equal to the name of the
// panel's object.
void StatePanel::Init(const ISupervisedPanel& panel) {
    Name = panel.PanelObject().Name();
}

void StatePanel::Resolve(DebugLevel debugLevel, Color debugColor) {
    Write(debugLevel, DebugLevel::Verbose, debugColor,
          fmt::format("Resolving panel: {} to {}{}", Name, Show ? "Show" : "Hide",
                      IsOverrideDuration ? fmt::format("with {} duration", DurationOverride) : ""));
    PanelTiming timing;
    // An override of 0 or less means instant; a positive one is used as the duration. Without an
    // override the default timing is passed on.
    if (IsOverrideDuration) timing = DurationOverride > 0 ? PanelTiming(DurationOverride) : PanelTiming::Instant();
    // The instruction lives in its state, which its manager keeps; the callback ends quietly if that is gone.
    const std::weak_ptr<int> alive = lifetime;
    const Action complete = Detached([this, alive] {
        // This has to come before any member is touched, since the panel may finish after the
        // instruction has been destroyed.
        if (alive.expired()) return;
        if (OnCompleteAction) OnCompleteAction();
        OnCompleteEvent.Invoke();
    });
    Show ? PanelSupervisor::ShowPanel(Name, complete, timing) : PanelSupervisor::HidePanel(Name, complete, timing);
}

void State::Describe(TypeBuilder<State>& type) {
    type.Field("Name", &State::Name)
        .Field("PanelSearch", &State::PanelSearch)
        .Field("IsExpanded", &State::IsExpanded)
        .Field("IsEnterExpanded", &State::IsEnterExpanded)
        .Field("IsTickExpanded", &State::IsTickExpanded)
        .Field("IsExitExpanded", &State::IsExitExpanded)
        .Field("IsEnterStatePanelsExpanded", &State::IsEnterStatePanelsExpanded)
        .Field("IsExitStatePanelsExpanded", &State::IsExitStatePanelsExpanded)
        .Field("EnterStatePanels", &State::EnterStatePanels)
        .Field("ExitStatePanels", &State::ExitStatePanels)
        .Field("OnEnterEvent", &State::OnEnterEvent)
        .Field("OnTickEvent", &State::OnTickEvent)
        .Field("OnExitEvent", &State::OnExitEvent)
        .Property("ActiveState", &State::ActiveState);
}

// The handlers run before the panels are resolved, so they can still prepare what the panels will
// show. Exit goes the other way round, panels first.
void State::Enter(DebugLevel debugLevel, Color debugColor) {
    Write(debugLevel, DebugLevel::Info, debugColor, "EnterState: " + Name);
    if (OnEnterAction) OnEnterAction(*this);
    OnEnterEvent.Invoke();
    for (const std::shared_ptr<StatePanel>& panel : EnterStatePanels) {
        if (panel) panel->Resolve(debugLevel, debugColor);
    }
}

void State::Tick() {
    if (OnTickAction) OnTickAction(*this);
    OnTickEvent.Invoke();
}

void State::Exit(DebugLevel debugLevel, Color debugColor) {
    Write(debugLevel, DebugLevel::Info, debugColor, "ExitState: " + Name);
    // The panels are told to move before the exit handlers run, but they need not have finished by
    // then.
    for (const std::shared_ptr<StatePanel>& panel : ExitStatePanels) {
        if (panel) panel->Resolve(debugLevel, debugColor);
    }
    if (OnExitAction) OnExitAction(*this);
    OnExitEvent.Invoke();
}

std::string State::ActiveState() const {
    // The property may be read when no engine or manager is running, and the state then counts as
    // inactive.
    if (!Engine::Exists() || !StateManager::Exists()) return "";
    // Compares identity and not names, so of two states with the same name only the current one
    // reads as active.
    return StateManager::Instance().CurrentState().get() == this ? "Active" : "";
}

void StateManager::Describe(TypeBuilder<StateManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("DebugLevel", &StateManager::DebugLevel)
        .Field("DebugColor", &StateManager::DebugColor)
        .Field("AutoInitialize", &StateManager::AutoInitialize)
        .Field("CurrentStateIndex", &StateManager::CurrentStateIndex)
        .Field("States", &StateManager::States)
        .Method("Init", &StateManager::Init)
        .Method("SetState", static_cast<void (StateManager::*)(std::string_view)>(&StateManager::SetState))
        .Method("NextState", static_cast<void (StateManager::*)()>(&StateManager::NextState))
        .Method("PreviousState", static_cast<void (StateManager::*)()>(&StateManager::PreviousState));
}

void StateManager::OnStart() {
    // At the first frame rather than at creation: the panel registry hides a loaded scene's panels after their
    // components have been created, which would undo the first state's panels.
    if (AutoInitialize) Init("");
}

void StateManager::OnUpdate() {
    // The shared pointer keeps the state alive through its tick, even if a handler removes it from
    // the list.
    const std::shared_ptr<State> current = CurrentState();
    if (!current) return;
    Write(Praxim::DebugLevel::Verbose, "Tick: " + current->Name);
    current->Tick();
    if (OnTickState) OnTickState(*current);
}

void StateManager::Write(Praxim::DebugLevel level, std::string_view line) const {
    // Both names need the namespace here, because the member DebugLevel and this method hide the
    // type and the free function.
    Praxim::Write(DebugLevel, level, DebugColor, line);
}

// Enters a first state without exiting any. An empty name stands for the first in the list.
void StateManager::Init(std::string_view stateName) {
    Write(Praxim::DebugLevel::Info, fmt::format("StateManager Initialized to {}", stateName));
    const int index = stateName.empty() ? 0 : GetStateIndex(stateName);
    // Catches an unknown name, which gives -1, as well as an empty list, where even index 0 is out
    // of range.
    if (index < 0 || index >= static_cast<int>(States.size())) {
        Log::Write(this, fmt::format("No state \"{}\" to begin with", stateName), LogKind::Warning);
        return;
    }
    CurrentStateIndex = index;
    EnterCurrent();
}

// An unknown name leaves the current state running, as the lookup comes before the exit. Naming
// the current state exits it and enters it again.
void StateManager::SetState(std::string_view stateName) {
    const int index = GetStateIndex(stateName);
    if (index < 0) {
        Log::Write(this, fmt::format("No state \"{}\"", stateName), LogKind::Warning);
        return;
    }
    ExitCurrent();
    // The index moves between exit and enter, so exit handlers still see the old state as current
    // and enter handlers see the new one.
    CurrentStateIndex = index;
    Write(Praxim::DebugLevel::Info, "Setting state " + States[index]->Name);
    EnterCurrent();
}

void StateManager::SetState(std::string_view stateName, bool skipEnter, bool skipExit, const Action& OnComplete) {
    Write(Praxim::DebugLevel::Info,
          fmt::format("Setting state {} (SkipEnter={} SkipExit={})", stateName, Flag(skipEnter), Flag(skipExit)));
    if (const int index = GetStateIndex(stateName); index >= 0) {
        if (!skipExit) ExitCurrent();
        CurrentStateIndex = index;
        if (!skipEnter) EnterCurrent();
    } else {
        Log::Write(this, fmt::format("No state \"{}\"", stateName), LogKind::Warning);
    }
    // Runs even when the name was unknown, so a caller waiting for it is not left hanging. It does
    // not tell success from failure.
    if (OnComplete) OnComplete();
}

void StateManager::NextState() {
    Step(1, "Setting next state ", false, false, false);
}

void StateManager::NextState(bool skipEnter, bool skipExit) {
    Step(1, "Setting next state", skipEnter, skipExit, true);
}

void StateManager::PreviousState() {
    Step(-1, "Setting previous state", false, false, false);
}

void StateManager::PreviousState(bool skipEnter, bool skipExit) {
    Step(-1, "Setting previous state", skipEnter, skipExit, true);
}

// Shared by all four next and previous calls; withFlags only decides whether the log line mentions
// the skip flags.
void StateManager::Step(int places, std::string_view line, bool skipEnter, bool skipExit, bool withFlags) {
    if (States.empty()) {
        Log::Write(this, "There are no states to move between", LogKind::Warning);
        return;
    }
    if (!skipExit) ExitCurrent();
    const int count = static_cast<int>(States.size());
    // Adding count before the second remainder keeps the index from going negative, since % keeps
    // the sign in C++. With three states, one step back from 0 gives (-1 + 3) % 3 = 2, and one
    // step on from 2 gives 0.
    CurrentStateIndex = ((CurrentStateIndex + places) % count + count) % count;
    // An empty slot gives an empty name. The index still moves there, but nothing is entered.
    const std::string& name = States[CurrentStateIndex] ? States[CurrentStateIndex]->Name : "";
    Write(Praxim::DebugLevel::Info,
          withFlags ? fmt::format("{}{} (SkipEnter={} SkipExit={})", line, name, Flag(skipEnter), Flag(skipExit))
                    : fmt::format("{}{}", line, name));
    if (!skipEnter) EnterCurrent();
}

void StateManager::ExitCurrent() {
    const std::shared_ptr<State> current = CurrentState();
    if (!current) return;
    // The state's own handlers run before the manager's OnExitState; EnterCurrent keeps the same
    // order.
    current->Exit(DebugLevel, DebugColor);
    if (OnExitState) OnExitState(*current);
}

void StateManager::EnterCurrent() {
    const std::shared_ptr<State> current = CurrentState();
    if (!current) return;
    current->Enter(DebugLevel, DebugColor);
    if (OnEnterState) OnEnterState(*current);
}

std::shared_ptr<State> StateManager::CurrentState() const {
    // With the index out of range there is no current state, so ticking, entering and exiting do
    // nothing.
    if (CurrentStateIndex < 0 || CurrentStateIndex >= static_cast<int>(States.size())) return nullptr;
    return States[CurrentStateIndex];
}

bool StateManager::IsState(std::string_view state) const {
    const std::shared_ptr<State> current = CurrentState();
    return current && current->Name == state;
}

std::shared_ptr<State> StateManager::GetState(std::string_view stateName) const {
    const int index = GetStateIndex(stateName);
    return index < 0 ? nullptr : States[index];
}

// The first match wins, so a later state with the same name cannot be reached by name. Empty slots
// are skipped, and -1 means none was found.
int StateManager::GetStateIndex(std::string_view stateName) const {
    for (size_t index = 0; index < States.size(); ++index) {
        if (States[index] && States[index]->Name == stateName) return static_cast<int>(index);
    }
    return -1;
}

// Only looks ahead, wrapping from the last state to the first; the current state does not change.
// The result is null for an empty slot.
std::shared_ptr<State> StateManager::GetNextState() const {
    if (States.empty()) return nullptr;
    return States[(CurrentStateIndex + 1) % States.size()];
}

std::shared_ptr<State> StateManager::GetPreviousState() const {
    if (States.empty()) return nullptr;
    // The count is made signed so that -1 stays negative in the remainder: with four states, index
    // 0 gives (-1 + 4) % 4 = 3.
    const int count = static_cast<int>(States.size());
    return States[((CurrentStateIndex - 1) % count + count) % count];
}

}  // namespace Praxim
