/*
 * Runs text commands, typed into an on-screen field or sent by scene components. OnUpdate reads
 * the keys and leaves them as pending flags, which OnImmediateGui uses up when it draws the field;
 * a submitted line goes through Submit to Execute, which matches its opcode against the shared
 * command list. While the console is locked, a line is only compared with the unlock code.
 * ConsoleCommandExecutor is a way into Execute from a scene, and ConsoleCommandToEvent a way out,
 * adding a command that raises an event.
 */
#include "framework/scene/console/Console.h"

#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/immediate/Immediate.h"
#include "engine/platform/Input.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/scene/input/KeyEventListener.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/services/scoring/ScoringDefinition.h"

namespace Praxim {
namespace {

// An id without a definition returns false, which Execute reports as "failed to execute"; nothing
// is published then.
bool PublishScore(std::string_view id) {
    const auto definition = ScoringDefinition::TryGet(id);
    if (!definition) return false;
    EventBus::Publish(definition->CreateEvent());
    return true;
}

}  // namespace

ConsoleCommand::ConsoleCommand(std::string command, Evaluation onEvaluate)
    : command(std::move(command)), onEvaluate(std::move(onEvaluate)) {
    // Must read this->command, because the parameter of the same name has been moved from.
    // "score:scoreDefinitionId" gives the opcode "score"; "help" has no colon, so find returns
    // npos and the whole text is the opcode.
    opCode = this->command.substr(0, this->command.find(':'));
}

ScoreCommand::ScoreCommand() : ConsoleCommand("score:scoreDefinitionId", &PublishScore) {}

void Console::Describe(TypeBuilder<Console>& type) {
    type.Base<ObservableBehaviour>()
        .Property("IsUnlocked", &Console::IsUnlocked, &Console::SetIsUnlocked)
        .Property("OnOutput", &Console::OnOutput)
        .Method("Execute", &Console::Execute);
}

void Console::OnAwake() {
    // A duplicate instance registers nothing, and the built-in commands go only into an empty
    // list, so a second awake does not double them.
    if (IsDuplicateInstance() || !commands.empty()) return;
    commands.emplace_back(
        "help", Delegate<bool(std::string_view)>{this, [this](std::string_view) {
                                                     // Lists the formats in the order they were added,
                                                     // including commands registered after this one. The
                                                     // loop runs over a copy because Output raises an
                                                     // event, and a listener that adds a command could
                                                     // reallocate the list.
                                                     for (const ConsoleCommand& command : std::vector(commands)) {
                                                         Output(command.Command());
                                                     }
                                                     return true;
                                                 }});
    // The list holds ConsoleCommand by value, so the derived part is sliced off. That loses
    // nothing, as ScoreCommand only supplies constructor arguments; a subclass with fields or
    // overrides of its own would not survive this.
    commands.push_back(ScoreCommand());
}

// This concerns the component being enabled, not the console being open, which is isEnabled. A
// closed console stays registered and returns at once from OnImmediateGui.
void Console::OnEnabled() {
    ImmediateGui::Current().Add(*this);
}

void Console::OnDisabled() {
    ImmediateGui::Current().Remove(*this);
}

void Console::AddCommand(ConsoleCommand command) {
    commands.push_back(std::move(command));
}

bool Console::IsUnlockCode(const std::string& line) const {
    // Without a configured code nothing unlocks it.
    const std::string& code = Deployment::Current().ConsoleUnlockCode;
    return !code.empty() && line == code;
}

void Console::Output(const std::string& line) {
    Logger::Info(line, this);
    onOutput.Invoke(line);
}

// Matches by opcode and reports each matching command separately, so two commands sharing an
// opcode give two output lines. An opcode that nobody registered produces no output at all.
void Console::Execute(const std::string& line) {
    if (!isUnlocked) {
        // The line that unlocks is neither run as a command nor kept in the history. Other lines
        // sent while locked are kept, though they are refused.
        if (IsUnlockCode(line)) {
            isUnlocked = true;
            return;
        }
        inputHistory.push_back(line);
        historyIndex = static_cast<int>(inputHistory.size());
        Output("Cannot execute, Console has not been unlocked");
        return;
    }
    inputHistory.push_back(line);
    // One past the newest entry, so that the next Up lands on the line just added.
    historyIndex = static_cast<int>(inputHistory.size());

    // The pieces are views into line. For "give:sword:2" the opcode is "give" and the argument
    // "sword"; what follows a second colon is not passed on. Without a colon the argument is
    // empty.
    const std::vector<std::string_view> pieces = Strings::Split(line, ':');
    const std::string_view opCode = pieces.empty() ? std::string_view() : pieces[0];
    const std::string argument(pieces.size() > 1 ? pieces[1] : std::string_view());
    // A command may add others as it runs.
    for (const ConsoleCommand& command : std::vector(commands)) {
        if (command.OpCode() != opCode) continue;
        Output((command.Evaluate(argument) ? "executed: " : "failed to execute: ") + line);
    }
}

void Console::Toggle() {
    isEnabled = !isEnabled;
    if (!isEnabled) return;
    // Test mode is looked at only on opening and can only unlock: a console that is already
    // unlocked stays so, whether it is closed or test mode ends.
    if (!isUnlocked) isUnlocked = App::State::IsTestModeEnabled();
    shouldFocusInputField = true;
    historyIndex = static_cast<int>(inputHistory.size());
}

void Console::OnUpdate() {
    Input& input = Input::Current();
    // Comes before the isEnabled check, since this key also has to open a closed console.
    if (input.WentUp(Key::F8)) Toggle();
    if (!isEnabled) return;
    // What is typed into an open console is not also the game's: Escape is not the back key of the page beneath, and
    // letters do not walk the player.
    closing = input.WentUp(Key::Escape);
    // Up counts as -1, towards older lines, and wins if both keys are released in the same frame.
    // These reads have to come before TakeKeyboard.
    historyStep = input.WentUp(Key::Up) ? -1 : input.WentUp(Key::Down) ? 1 : 0;
    input.TakeKeyboard();
}

// Needs a historyIndex below the history's size, as at() throws otherwise. The index may rest one
// past the end, so callers move it or check first.
void Console::ShowHistoryEntry() {
    stringToEdit = inputHistory.at(static_cast<size_t>(historyIndex));
}

void Console::Submit() {
    if (!isUnlocked) {
        if (IsUnlockCode(stringToEdit)) {
            isUnlocked = true;
            Logger::Info("CMD unlocked", this);
        }
        // The field is emptied whether or not the code matched, and nothing entered here while
        // locked reaches the history.
        stringToEdit.clear();
        return;
    }
    // Empties the field before the command runs and keeps the text in a local, so the line stays
    // intact whatever the command does to the field.
    const std::string line = std::exchange(stringToEdit, {});
    Execute(line);
}

void Console::OnImmediateGui() {
    if (!isEnabled) return;
    // Exchanging the flag resets it as it is read, so one key release acts once however many times
    // the GUI is drawn before the next update.
    if (std::exchange(closing, false)) {
        isEnabled = false;
        return;
    }
    // With three lines in the history and the index at 3, Up shows entry 2, the newest, and
    // another Up entry 1. Up at entry 0 stays there. Down goes back to entry 2, and one more Down
    // empties the field.
    const int step = std::exchange(historyStep, 0);
    if (step < 0) {
        if (historyIndex > 0) --historyIndex;
        if (!inputHistory.empty()) ShowHistoryEntry();
    } else if (step > 0) {
        if (historyIndex + 1 < static_cast<int>(inputHistory.size())) {
            ++historyIndex;
            ShowHistoryEntry();
        } else {
            stringToEdit.clear();
        }
    }
    if (std::exchange(shouldFocusInputField, false)) Immediate::FocusNext();
    const auto field = Immediate::TextField("Console", SConsoleRect, stringToEdit, MaxLineLength, !isUnlocked);
    if (field.Submitted) {
        Submit();
        // The field lets go of the keyboard as it is sent; the next line goes in at once.
        shouldFocusInputField = true;
    }
}

void ConsoleCommandExecutor::Describe(TypeBuilder<ConsoleCommandExecutor>& type) {
    type.Base<Component>()
        .Field("autoAssignToSingleKeyListener", &ConsoleCommandExecutor::autoAssignToSingleKeyListener)
        .Field("useObjectNameAsCommand", &ConsoleCommandExecutor::useObjectNameAsCommand)
        .Field("commandName", &ConsoleCommandExecutor::commandName)
        .Field("arguments", &ConsoleCommandExecutor::arguments)
        .Method("ExecuteStoredCommand", &ConsoleCommandExecutor::ExecuteStoredCommand)
        .Method("ExecuteStoredCommandWithArg", &ConsoleCommandExecutor::ExecuteStoredCommandWithArg)
        .Method("ExecuteStoredCommandWithArgs", &ConsoleCommandExecutor::ExecuteStoredCommandWithArgs)
        .Method("ExecuteCommand", static_cast<void (ConsoleCommandExecutor::*)(const std::string&)>(
                                      &ConsoleCommandExecutor::ExecuteCommand));
}

// Hooks up only when there is exactly one listener on the object; with none or several there is no
// clear choice, and the binding is left to the scene.
void ConsoleCommandExecutor::OnCreated() {
    if (!autoAssignToSingleKeyListener) return;
    const auto listeners = GetComponents<KeyEventListener>();
    if (listeners.size() == 1) {
        listeners.front()->OnKeyEvent().AddListener({this, &ConsoleCommandExecutor::ExecuteStoredCommand});
    }
}

// "give" with "a" and "b" becomes "give:a;b;", and without arguments "give:". Execute splits at
// colons, so an argument that contains one is cut off there.
std::string ConsoleCommandExecutor::BuildCommand(const std::string& name, const std::vector<std::string>& arguments) {
    std::string line = name + ":";
    for (const std::string& argument : arguments) line += argument + ";";
    return line;
}

std::string ConsoleCommandExecutor::CommandNameToUse() const {
    return useObjectNameAsCommand ? Object().Name() : commandName;
}

void ConsoleCommandExecutor::ExecuteStoredCommand() {
    // The object's name is run as a complete line, so an object named "give:sword" carries its own
    // argument. The arguments field plays no part here.
    if (useObjectNameAsCommand) return ExecuteCommand(Object().Name());
    // Built once and then reused: a text already stored takes precedence, and later changes to
    // commandName or arguments do not alter it.
    if (storedFullyDefinedCommand.empty() && !commandName.empty()) {
        storedFullyDefinedCommand = BuildCommand(commandName, arguments);
    }
    if (storedFullyDefinedCommand.empty()) {
        Logger::Error("Stored command is empty", this);
        return;
    }
    ExecuteCommand(storedFullyDefinedCommand);
}

void ConsoleCommandExecutor::ExecuteStoredCommandWithArg(const std::string& argument) {
    ExecuteCommand(CommandNameToUse(), {argument});
}

void ConsoleCommandExecutor::ExecuteStoredCommandWithArgs(const std::vector<std::string>& given) {
    ExecuteCommand(CommandNameToUse(), given);
}

void ConsoleCommandExecutor::ExecuteCommand(const std::string& name, const std::vector<std::string>& given) {
    ExecuteCommand(BuildCommand(name, given));
}

void ConsoleCommandExecutor::ExecuteCommand(const std::string& line) {
    using namespace StringFormattingExtensions;
    Logger::Info(C("Trying to execute command -> ", Color{1, 0.92f, 0.016f}, Color{1, 0, 0}) + line, this);
    Console::Instance().Execute(line);
}

void ConsoleCommandToEvent::Describe(TypeBuilder<ConsoleCommandToEvent>& type) {
    type.Base<Component>()
        .Field("commandName", &ConsoleCommandToEvent::commandName)
        .Field("commandEvent", &ConsoleCommandToEvent::commandEvent);
}

// A colon in the name ends the opcode there, as in any command format, so only the part before it
// is matched.
std::string ConsoleCommandToEvent::CommandName() const {
    return commandName.empty() ? Object().Name() : commandName;
}

void ConsoleCommandToEvent::OnCreated() {
    const std::string name = CommandName();
    Console::Instance().AddCommand({name, {this, [this](std::string_view argument) {
                                               // The view is copied into a string for the event.
                                               // Returning true means that the console reports
                                               // "executed" whatever the listeners did.
                                               commandEvent.Invoke(std::string(argument));
                                               return true;
                                           }}});
    Logger::Info("Command " + name + " registered", this);
}

}  // namespace Praxim
