#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/immediate/ImmediateGui.h"
#include "framework/events/relays/EngineEvents.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

/// A command of the developer console: its format, as "help" lists it, and what it does with the text after the
/// colon. It returns whether it did its work.
class ConsoleCommand {
public:
    /// Its owner's end makes it fail.
    using Evaluation = Delegate<bool(std::string_view argument)>;

    ConsoleCommand(std::string command, Evaluation onEvaluate);
    virtual ~ConsoleCommand() = default;

    const std::string& Command() const { return command; }
    /// The format up to its first colon.
    const std::string& OpCode() const { return opCode; }
    bool Evaluate(std::string_view argument) const { return onEvaluate(argument); }

private:
    std::string command;
    std::string opCode;
    Evaluation onEvaluate;
};

/// "score:scoreDefinitionId" publishes the score event of that scoring definition.
class ScoreCommand final : public ConsoleCommand {
public:
    ScoreCommand();
};

/// The one-line developer console over the running application: F8 opens and closes it, and a line is an opcode with
/// perhaps a colon and an argument, which runs every command of that opcode. It takes commands only once the
/// deployment's unlock code has been entered, or when test mode is on as it opens; without a code it takes none.
/// Made on first use, it lasts the run, so that commands that scenes register outlive them.
class Console final : public Highlander<Console>, public IImmediateGui {
public:
    static constexpr int MaxLineLength = 60;
    static inline const Rect SConsoleRect{10, 10, 200, 25};

    static void Describe(TypeBuilder<Console>& type);

    bool IsTransient() const override { return false; }

    bool IsUnlocked() const { return isUnlocked; }
    void SetIsUnlocked(bool value) { isUnlocked = value; }
    bool IsEnabled() const { return isEnabled; }
    IEngineEventOf<std::string>& OnOutput() { return onOutput; }
    const std::vector<std::string>& InputHistory() const { return inputHistory; }
    /// What the field shows.
    const std::string& StringToEdit() const { return stringToEdit; }

    /// Commands run in the order they were added; several may share an opcode.
    void AddCommand(ConsoleCommand command);
    /// Runs a line as though it had been typed and sent.
    void Execute(const std::string& line);

    void OnImmediateGui() override;
    int ImmediateGuiDepth() const override { return -100; }

protected:
    /// Before everything else in a frame, so that it takes the keys it closes with before the page beneath sees them.
    int ExecutionOrder() const override { return -1000; }

private:
    void OnAwake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

    void Output(const std::string& line);
    bool IsUnlockCode(const std::string& line) const;
    void Toggle();
    void Submit();
    void ShowHistoryEntry();

    std::vector<ConsoleCommand> commands;
    std::vector<std::string> inputHistory;
    EngineStringEvent onOutput;
    std::string stringToEdit;
    bool isEnabled = false;
    bool isUnlocked = false;
    bool shouldFocusInputField = false;
    int historyIndex = 0;
    /// The keys meant for the open console, read before it takes the keyboard from the game.
    bool closing = false;
    int historyStep = 0;
};

/// Runs a console line from the scene: its object's name, or a command built from a name and arguments.
class ConsoleCommandExecutor final : public Component {
public:
    static void Describe(TypeBuilder<ConsoleCommandExecutor>& type);

    /// The name, ":", and each argument followed by ";".
    static std::string BuildCommand(const std::string& commandName, const std::vector<std::string>& arguments);

    void ExecuteStoredCommand();
    void ExecuteStoredCommandWithArg(const std::string& argument);
    void ExecuteStoredCommandWithArgs(const std::vector<std::string>& arguments);
    void ExecuteCommand(const std::string& line);
    void ExecuteCommand(const std::string& name, const std::vector<std::string>& arguments);

    bool autoAssignToSingleKeyListener = true;
    bool useObjectNameAsCommand = true;
    std::string commandName;
    std::vector<std::string> arguments;
    std::string storedFullyDefinedCommand;

private:
    void OnCreated() override;
    std::string CommandNameToUse() const;
};

/// Registers a console command that raises its event with the argument.
class ConsoleCommandToEvent final : public Component {
public:
    static void Describe(TypeBuilder<ConsoleCommandToEvent>& type);

    /// Its own, or else its object's name.
    std::string CommandName() const;

    std::string commandName;
    EngineStringEvent commandEvent;

private:
    void OnCreated() override;
};

}  // namespace Praxim
