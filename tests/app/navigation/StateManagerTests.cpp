/*
 * Runs the state machine of the panel flow and checks it from two sides: the manager's own state
 * and callbacks, and the panels that the supervisor shows for each state. The fixture loads the
 * scene that holds the flow and notes each exit and entry in order. State changes take effect
 * within the call, whereas panels may need some time for their transitions, so the tests step
 * frames before they look at a timed panel.
 */
#include "app/Application.h"
#include "app/navigation/states/StateManager.h"
#include "framework/ui/panels/PanelSupervisor.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

/// The developer scene's flow of three states, Welcome, Gear and Ready, each showing its panel.
class StateManagerTest : public EngineTest {
protected:
    StateManagerTest() : EngineTest(&RegisterApplication) { firstScene = "developer/PanelFlow"; }

    // The listeners are set after the first frame, when the flow already stands on Welcome, so the
    // entry into that first state is not among the calls.
    void SetUp() override {
        EngineTest::SetUp();
        Step();
        manager = &StateManager::Instance();
        manager->OnEnterState = Detached([this](State& state) { calls.push_back("enter " + state.Name); });
        manager->OnExitState = Detached([this](State& state) { calls.push_back("exit " + state.Name); });
    }

    std::string Current() const { return manager->CurrentState()->Name; }

    StateManager* manager = nullptr;
    std::vector<std::string> calls;
};

TEST_F(StateManagerTest, BeginsOnTheFirstStateAndGoesRoundTheEnds) {
    EXPECT_EQ(Current(), "Welcome");
    StepSeconds(1);
    EXPECT_TRUE(PanelSupervisor::IsPanelShowing("Welcome"));
    EXPECT_FALSE(PanelSupervisor::IsPanelShowing("Gear"));
    EXPECT_EQ(manager->CurrentState()->ActiveState(), "Active");
    EXPECT_EQ(manager->GetState("Gear")->ActiveState(), "");

    // Going back from the first state leads to the last one, and going on from the last leads to
    // the first.
    manager->PreviousState();
    EXPECT_EQ(Current(), "Ready");
    manager->NextState();
    EXPECT_EQ(Current(), "Welcome");
    manager->NextState();
    manager->NextState();
    EXPECT_EQ(Current(), "Ready");
    manager->NextState();
    EXPECT_EQ(Current(), "Welcome");
    // Five moves give ten calls, and in each move the old state's exit comes before the new
    // state's entry.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"exit Welcome", "enter Ready", "exit Ready", "enter Welcome", "exit Welcome",
                                        "enter Gear", "exit Gear", "enter Ready", "exit Ready", "enter Welcome"}));
    // Asking for the neighbours moves nothing.
    EXPECT_EQ(manager->GetNextState()->Name, "Gear");
    EXPECT_EQ(manager->GetPreviousState()->Name, "Ready");
    EXPECT_EQ(Current(), "Welcome");
}

TEST_F(StateManagerTest, SkippingBothRunsNeitherExitNorEntryButStillCompletes) {
    bool completed = false;
    // The two flags leave out the exit and the entry. The completion callback has run by the time
    // SetState returns, as no frame is stepped before the check.
    manager->SetState("Ready", true, true, Detached([&completed] { completed = true; }));
    EXPECT_EQ(Current(), "Ready");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(completed);

    completed = false;
    // An unknown name is logged and leaves the state as it was, but still completes, so a caller
    // that waits for the callback is not left hanging.
    manager->SetState("Nowhere", false, false, Detached([&completed] { completed = true; }));
    EXPECT_TRUE(completed);
    EXPECT_EQ(Current(), "Ready");
    EXPECT_EQ(log.Take("No state \"Nowhere\""), 1);
    manager->SetState("Nowhere");
    EXPECT_EQ(Current(), "Ready");
    EXPECT_EQ(log.Take("No state \"Nowhere\""), 1);
}

TEST_F(StateManagerTest, APanelsDurationOverrideTimesItsTransition) {
    StepSeconds(1);
    const Ref<ISupervisedPanel> gear = PanelSupervisor::GetPanel("Gear");
    manager->SetState("Gear");
    // After 0.4 seconds the panel is still on its way and after 0.6 it is shown, so its override
    // has to end between the two.
    StepSeconds(0.4);
    EXPECT_EQ(gear->State(), TransitionState::ShowTransition);
    StepSeconds(0.2);
    EXPECT_EQ(gear->State(), TransitionState::Shown);

    // An override of 0 shows the panel at once, and calls back.
    bool done = false;
    // Set before the state is entered, since the panel is shown within the SetState call.
    manager->GetState("Ready")->EnterStatePanels.front()->OnCompleteAction = Detached([&done] { done = true; });
    manager->SetState("Ready");
    EXPECT_EQ(PanelSupervisor::GetPanel("Ready")->State(), TransitionState::Shown);
    // The panel stands at once, but its callback is given a frame before it is checked.
    Step();
    EXPECT_TRUE(done);
}

TEST_F(StateManagerTest, LogsItsTransitionsAtInfoAndItsTicksOnlyAtVerbose) {
    manager->DebugLevel = DebugLevel::Info;
    // Takes away what was logged at this level so far, so that the lines read below come from the
    // change of state.
    log.Take(LogKind::Info);
    manager->SetState("Gear");
    Step(3);
    const std::vector<std::string> lines = log.Texts(LogKind::Info);
    std::vector<std::string> flow;
    // Reduces the log to the wanted phrases in the order in which they came. The three frames
    // above would each add a tick if ticks were logged at this level.
    for (const std::string& line : lines) {
        for (const char* wanted : {"ExitState: Welcome", "Setting state Gear", "EnterState: Gear", "Tick: "}) {
            if (line.find(wanted) != std::string::npos) flow.push_back(wanted);
        }
    }
    EXPECT_EQ(flow, (std::vector<std::string>{"ExitState: Welcome", "Setting state Gear", "EnterState: Gear"}));

    manager->DebugLevel = DebugLevel::Verbose;
    Step();
    EXPECT_EQ(log.Take("Tick: Gear"), 1);
    EXPECT_EQ(log.Take("Resolving panel"), 0);
    // Moving from Gear to Ready resolves two panels: the old state's is hidden, and the new one is
    // shown with its override of 0.
    manager->NextState();
    EXPECT_EQ(log.Take("Resolving panel: Gear to Hide"), 1);
    EXPECT_EQ(log.Take("Resolving panel: Ready to Showwith 0 duration"), 1);
}

}  // namespace
}  // namespace Praxim
