/*
 * Exercises the command console by direct calls, from the keyboard and through scene components.
 * Each test begins with Deploy, which writes the configuration, restarts the framework and gathers
 * the console's output lines in one list that keeps growing until a test clears it. Lines then go
 * in through Execute, key presses or an executor component, and the tests read the output, the
 * history or what their own handlers recorded.
 */
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/bus/EventBus.h"
#include "framework/scene/console/Console.h"
#include "framework/scene/input/KeyEventListener.h"
#include "framework/services/config/App.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

// Deploy writes the same text into the configuration, so the two must change together.
constexpr std::string_view Code = "WarehouseShelving042";

class ConsoleTest : public FrameworkTest {
protected:
    /// A deployment with the unlock code, or without one.
    void Deploy(bool withCode) {
        WriteResource("Config/Deployment.json",
                      withCode ? R"({"consoleUnlockCode": "WarehouseShelving042"})" : R"({})");
        // The file has to be in place before the restart, and the console is fetched after it, so
        // that the listener sits on the instance the test goes on to use.
        Restart();
        console = &Console::Instance();
        console->OnOutput().AddListener({this, [this](const std::string& line) { output.push_back(line); }});
    }

    // Down and up arrive in separate frames, so one press gives a frame in which the key went down
    // and another in which it went up.
    void Press(Key key) {
        Input::Current().Post(KeyStroke{key});
        Step();
        Input::Current().Post(KeyStroke{key, false});
        Step();
    }

    Ref<Console> console;
    std::vector<std::string> output;
};

TEST_F(ConsoleTest, TakesNoCommandUntilTheConfiguredCodeUnlocksIt) {
    Deploy(true);
    console->Execute("help");
    EXPECT_THAT(output, ElementsAre("Cannot execute, Console has not been unlocked"));
    console->Execute("warehouseshelving042");
    EXPECT_FALSE(console->IsUnlocked()) << "compared exactly";
    console->Execute(std::string(Code));
    EXPECT_TRUE(console->IsUnlocked());
    // Lines that failed stay in the history, even those entered while the console was locked.
    EXPECT_THAT(console->InputHistory(), ElementsAre("help", "warehouseshelving042")) << "the code is not kept";
}

TEST_F(ConsoleTest, WithoutACodeNothingUnlocksIt) {
    Deploy(false);
    for (const std::string line : {"", "WarehouseShelving042", "help"}) console->Execute(line);
    EXPECT_FALSE(console->IsUnlocked());
    // Opening and unlocking are separate: F8 opens a locked console and leaves it locked.
    Press(Key::F8);
    EXPECT_TRUE(console->IsEnabled());
    EXPECT_FALSE(console->IsUnlocked()) << "test mode is off";
}

TEST_F(ConsoleTest, RunsEveryCommandOfTheOpcodeWithTheFirstArgument) {
    Deploy(true);
    console->Execute(std::string(Code));
    std::vector<std::string> arguments;
    const auto record = [&](std::string_view argument) {
        arguments.emplace_back(argument);
        return true;
    };
    // Both commands have the opcode mission, so one line runs both, in the order they were added.
    // Of "mission:add;intro;:ignored" the recording handler gets "add;intro;", the part between
    // the two colons. It returns true, which is reported as "executed"; the other returns false,
    // which is reported as "failed to execute".
    console->AddCommand({"mission:[add|remove];name", Detached(record)});
    console->AddCommand({"mission", Detached([](std::string_view) { return false; })});
    console->Execute("mission:add;intro;:ignored");
    console->Execute("help:anything");
    EXPECT_THAT(arguments, ElementsAre("add;intro;"));
    // The help command prints the definitions as they were registered, the built-in ones first,
    // and then reports itself as executed. Its argument changes nothing.
    EXPECT_THAT(output, ElementsAre("executed: mission:add;intro;:ignored",
                                    "failed to execute: mission:add;intro;:ignored", "help", "score:scoreDefinitionId",
                                    "mission:[add|remove];name", "mission", "executed: help:anything"));
    output.clear();
    console->Execute("score:abc:def");
    EXPECT_THAT(output, ElementsAre("failed to execute: score:abc:def")) << "no scoring definition abc";
    EXPECT_EQ(ConsoleCommandExecutor::BuildCommand("mission", {"add", "intro"}), "mission:add;intro;");
}

TEST_F(ConsoleTest, TheScoreCommandPublishesTheScoreOfAKnownDefinitionOnce) {
    Deploy(true);
    console->Execute(std::string(Code));
    ASSERT_TRUE(
        ScoringDefinition::Initialize(R"([{"name": "Console.Bonus", "category": "Bonus", "value": 40}])").IsResolved());
    std::vector<int> scores;
    EventBus::Subscribe<ScoreEventMessage>(
        Detached([&](ScoreEventMessage& message) { scores.push_back(message.Score()); }));
    console->Execute("score:Console.Bonus");
    // The unknown name publishes no message, so the list holds the single 40.
    console->Execute("score:Console.Missing");
    EXPECT_THAT(scores, ElementsAre(40));
    EXPECT_THAT(output, ElementsAre("executed: score:Console.Bonus", "failed to execute: score:Console.Missing"));
}

TEST_F(ConsoleTest, SceneObjectsRunLinesAndTurnCommandsIntoEvents) {
    Deploy(true);
    console->Execute(std::string(Code));
    const Ref<SceneObject> bell = SceneObject::Create("bell");
    std::vector<std::string> rung;
    bell->AddComponent<ConsoleCommandToEvent>()->commandEvent.AddListener(
        Detached([&](const std::string& argument) { rung.push_back(argument); }));
    EXPECT_EQ(log.Take("Command bell registered"), 1);

    // The whole object name serves as the command line, so "bell:loud" runs bell with "loud". One
    // press rings once, although it sends both a down and an up.
    const Ref<SceneObject> button = SceneObject::Create("bell:loud");
    const Ref<KeyEventListener> key = button->AddComponent<KeyEventListener>();
    key->SetKey(Key::B);
    const Ref<ConsoleCommandExecutor> executor = button->AddComponent<ConsoleCommandExecutor>();
    Press(Key::B);
    EXPECT_THAT(rung, ElementsAre("loud"));

    executor->useObjectNameAsCommand = false;
    executor->commandName = "bell";
    executor->arguments = {"soft", "twice"};
    executor->ExecuteStoredCommand();
    EXPECT_EQ(executor->storedFullyDefinedCommand, "bell:soft;twice;");
    // The argument given here takes the place of the stored ones: bell hears "once;" and not
    // "soft;twice;once;".
    executor->ExecuteStoredCommandWithArg("once");
    EXPECT_THAT(rung, ElementsAre("loud", "soft;twice;", "once;"));
    // One line for the key press and one for each of the two direct calls.
    EXPECT_EQ(log.Take("Trying to execute command -> "), 3);

    const Ref<ConsoleCommandExecutor> idle = SceneObject::Create("idle")->AddComponent<ConsoleCommandExecutor>();
    idle->useObjectNameAsCommand = false;
    idle->ExecuteStoredCommand();
    EXPECT_EQ(log.Take("Stored command is empty"), 1);
}

TEST_F(ConsoleTest, KeysTypedIntoTheOpenConsoleAreNotAlsoTheGamesAndEscapeClosesItAlone) {
    struct Page : Component {
        void OnUpdate() override {
            const Input& input = Input::Current();
            backs += input.WentDown(Key::Escape) ? 1 : 0;
            walked += input.IsHeld(Key::W) ? 1 : 0;
            // A frame counts once for either edge, so a full press of A that reaches the page adds
            // two.
            pressed += input.WentDown(Key::A) || input.WentUp(Key::A) ? 1 : 0;
        }
        int backs = 0, walked = 0, pressed = 0;
    };
    Deploy(true);
    const Ref<Page> page = Add<Page>("Page");
    Press(Key::F8);
    ASSERT_TRUE(console->IsEnabled());
    Input::Current().Post(KeyStroke{Key::W});
    // Two frames pass with W down, because a held key would count again in each of them.
    Step();
    Step();
    Press(Key::A);
    EXPECT_EQ(page->walked, 0) << "a W held in the console walks nobody";
    EXPECT_EQ(page->pressed, 0);
    // W is let go before the console closes; if still held, it could count as walking afterwards.
    Input::Current().Post(KeyStroke{Key::W, false});
    Step();
    Press(Key::Escape);
    EXPECT_FALSE(console->IsEnabled());
    EXPECT_EQ(page->backs, 0);
    Press(Key::Escape);
    Press(Key::A);
    EXPECT_EQ(page->backs, 1) << "a closed console takes no key";
    EXPECT_EQ(page->pressed, 2);
}

TEST_F(ConsoleTest, OpensOnF8AndWalksItsHistory) {
    Deploy(true);
    // This comes before F8, because test mode unlocks the console at the moment it opens.
    App::State::SetIsTestModeEnabled(true);
    Press(Key::F8);
    EXPECT_TRUE(console->IsEnabled());
    EXPECT_TRUE(console->IsUnlocked()) << "test mode unlocks it as it opens";
    console->Execute("first");
    console->Execute("second");
    // Three Ups show second, first and first again; two Downs then lead to second and to the empty
    // field. Neither line names a registered command, yet both are kept in the history.
    Press(Key::Up);
    Press(Key::Up);
    Press(Key::Up);
    EXPECT_EQ(console->StringToEdit(), "first") << "the oldest stays";
    Press(Key::Down);
    EXPECT_EQ(console->StringToEdit(), "second");
    Press(Key::Down);
    EXPECT_EQ(console->StringToEdit(), "") << "past the newest the field is empty";
    Press(Key::Escape);
    EXPECT_FALSE(console->IsEnabled());
}

}  // namespace
}  // namespace Praxim
