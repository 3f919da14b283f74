#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/EngineEvent.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class ISupervisedPanel;
struct State;

/// One panel instruction of a state: show or hide the panel of that name, and say when it is done.
struct StatePanel {
    static void Describe(TypeBuilder<StatePanel>& type);

    /// Names the panel after the supervised panel's object.
    void Init(const ISupervisedPanel& panel);
    /// Shows or hides the panel: over the duration that overrides its own, at once for an override of 0 or less, or
    /// with its own animation.
    void Resolve(DebugLevel debugLevel, Color debugColor);

    /// Of the editing view only.
    bool IsExpanded = true;
    std::string Name;
    bool Show = true;
    bool IsOverrideDuration = false;
    float DurationOverride = 0;
    Action OnCompleteAction;
    EngineEvent<> OnCompleteEvent;

private:
    /// Lets a transition that ends after the instruction is gone call nothing.
    std::shared_ptr<int> lifetime = std::make_shared<int>();
};

/// One state of a flow, kept as data: the panels that its entry and exit show or hide, and what they call.
struct State {
    using StateAction = ActionOf<State&>;

    static void Describe(TypeBuilder<State>& type);

    /// Runs its actions and events, then its entry panels.
    void Enter(DebugLevel debugLevel, Color debugColor);
    void Tick();
    /// Runs its exit panels, then its actions and events.
    void Exit(DebugLevel debugLevel, Color debugColor);
    /// "Active" while it is the current state of the running flow, else empty.
    std::string ActiveState() const;

    std::string Name;
    // Of the editing view only.
    std::string PanelSearch;
    bool IsExpanded = false;
    bool IsEnterExpanded = false;
    bool IsTickExpanded = false;
    bool IsExitExpanded = false;
    bool IsEnterStatePanelsExpanded = false;
    bool IsExitStatePanelsExpanded = false;

    std::vector<std::shared_ptr<StatePanel>> EnterStatePanels;
    std::vector<std::shared_ptr<StatePanel>> ExitStatePanels;
    StateAction OnEnterAction;
    StateAction OnTickAction;
    StateAction OnExitAction;
    EngineEvent<> OnEnterEvent;
    EngineEvent<> OnTickEvent;
    EngineEvent<> OnExitEvent;
};

/// A small screen flow as data: an ordered list of states, of which one is current and ticked once a frame. Entering
/// or leaving a state shows or hides named panels. Screens and scene events drive it through its operations.
///
/// A name that no state has, and an empty list, change nothing and are logged as warnings.
class StateManager final : public Highlander<StateManager> {
public:
    using StateAction = State::StateAction;

    static void Describe(TypeBuilder<StateManager>& type);

    /// Makes the named state current, the first for an empty name, and enters it.
    void Init(std::string_view stateName);
    void SetState(std::string_view stateName);
    /// Exits and enters unless told to skip either; calls `OnComplete` in every case, also for an unknown name.
    void SetState(std::string_view stateName, bool skipEnter, bool skipExit, const Action& OnComplete);
    /// From the last to the first.
    void NextState();
    void NextState(bool skipEnter, bool skipExit);
    /// From the first to the last.
    void PreviousState();
    void PreviousState(bool skipEnter, bool skipExit);

    /// None when the list is empty.
    std::shared_ptr<State> CurrentState() const;
    bool IsState(std::string_view state) const;
    std::shared_ptr<State> GetState(std::string_view stateName) const;
    /// -1 when there is none.
    int GetStateIndex(std::string_view stateName) const;
    /// The states after and before the current one, round the ends; nothing moves.
    std::shared_ptr<State> GetNextState() const;
    std::shared_ptr<State> GetPreviousState() const;

    int CurrentStateIndex = 0;
    std::vector<std::shared_ptr<State>> States;
    Praxim::DebugLevel DebugLevel = Praxim::DebugLevel::Off;
    Color DebugColor = Color(1, 1, 1, 1);
    bool AutoInitialize = true;
    StateAction OnEnterState;
    StateAction OnTickState;
    StateAction OnExitState;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Write(Praxim::DebugLevel level, std::string_view line) const;
    void ExitCurrent();
    void EnterCurrent();
    /// Moves by that many places round the list, and says so in the log.
    void Step(int places, std::string_view line, bool skipEnter, bool skipExit, bool withFlags);
};

}  // namespace Praxim
