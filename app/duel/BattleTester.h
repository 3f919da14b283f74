#pragma once

#include <string>

#include "app/duel/DuelRecords.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class Button;
class TextGraphic;

/// A console on screen for a developer tool: lines that grow, which can be saved to the data folder. Every coded
/// duel error is written to it too.
class ConsoleView final : public Component {
public:
    static void Describe(TypeBuilder<ConsoleView>& type);

    void AppendToLog(const std::string& text);
    void HandleException(const Error& exception);
    void Show(bool show);
    void Stop();
    /// Appends the whole console to `logName`.text in the data folder, and returns where.
    std::string WriteLogToDisk();

    Ref<TextGraphic> outputText;
    Ref<SceneObject> panel;
    bool pushToLog = false;
    std::string logName = "Output";
    Action onStop;
    Action onPause;

private:
    void OnFirstFrame() override;
    std::string content;
};

/// A developer tool that works the challenge resources without playing: as the signed-in learner it resolves received
/// duels and issues new ones to finished pairings with made-up scores, with a pause between cycles.
class BattleTester final : public Component {
public:
    static void Describe(TypeBuilder<BattleTester>& type);

    enum class Modes { IssueAndResolve, IssueOnly, ResolveOnly };

    void Run();
    void TogglePlay();
    void ToggleMode();
    /// For a scenario's elements in order: a normal score of 1 to 99 each, and a combo of 300 on every third.
    static std::vector<DuelQuestion> MadeUpQuestions(const Scenario& scenario, int playerId);

    DebugLevel traceLevel = DebugLevel::Info;
    Ref<ConsoleView> consoleView;
    Ref<SceneObject> openBtn, playBtn, pauseBtn;
    Ref<TextGraphic> modeText;
    int waitMin = 2;
    int waitMax = 5;

private:
    void OnFirstFrame() override;
    void Cycle();
    void EndCycle();
    void ShowButtons();
    Promise Resolve();
    Promise Issue();
    Promise FindOpponent();
    Routine Pause(int seconds);

    Modes _mode = Modes::IssueAndResolve;
    std::shared_ptr<DuelSummary> _summary;
    std::shared_ptr<DuelPairing> _pairing;
    bool _isRestart = false;
    bool _isRunning = false;
    RoutineHandle pause;
};

}  // namespace Praxim
