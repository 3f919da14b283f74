/*
 * Plays duels by itself, in a loop. A cycle fetches the duel summary, picks a pairing at random,
 * and either answers a received challenge or issues a new one, with made-up scores. Success and
 * failure both lead to EndCycle, which starts a countdown that calls Cycle again. `_isRestart`
 * says whether the loop goes on, `_isRunning` is checked before a cycle starts, and `_pairing`
 * carries the chosen duel through the steps of a cycle. The console view collects the progress
 * messages and the reported exceptions.
 */
#include "app/duel/BattleTester.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "app/duel/ChallengeRequests.h"
#include "app/duel/DuelChallengePages.h"
#include "app/duel/ErrorHandler.h"
#include "app/navigation/scenarios/ScenarioExtensions.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/players/QuizPlayer.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElementBase.h"

namespace Praxim {
namespace {

Random& Dice() {
    return Engine::Current().State<Random>();
}

const char* ModeName(BattleTester::Modes mode) {
    switch (mode) {
        case BattleTester::Modes::IssueOnly: return "ISSUEONLY";
        case BattleTester::Modes::ResolveOnly: return "RESOLVEONLY";
        default: return "ISSUEANDRESOLVE";
    }
}

const char* StateName(DuelRecord::States state) {
    static constexpr const char* names[] = {"Created", "Victory", "Loss", "Draw"};
    // The state's number is the index, so this list must keep the order of the enumeration, and a
    // state added there needs a name here.
    return names[static_cast<int>(state)];
}

struct NoPairing : InvalidOperationException {
    NoPairing() : InvalidOperationException("No valid pairing found") {}
};

}  // namespace

void ConsoleView::Describe(TypeBuilder<ConsoleView>& type) {
    type.Base<Component>()
        .Field("outputText", &ConsoleView::outputText)
        .Field("panel", &ConsoleView::panel)
        .Field("pushToLog", &ConsoleView::pushToLog)
        .Field("logName", &ConsoleView::logName)
        .Method("Stop", &ConsoleView::Stop)
        .Method("WriteLogToDisk", &ConsoleView::WriteLogToDisk);
}

void ConsoleView::OnFirstFrame() {
    ErrorHandler::OnException() = {this, &ConsoleView::HandleException};
}

void ConsoleView::AppendToLog(const std::string& text) {
    // The text on screen is replaced by the whole content on each call, whereas the logger gets
    // just the new text, without the dash.
    content += "-" + text + "\n";
    if (outputText) outputText->SetText(content);
    if (pushToLog) Logger::Info(text);
}

void ConsoleView::HandleException(const Error& exception) {
    AppendToLog(exception.Message());
    // The pause callback is optional: without one, an exception is only written to the console.
    if (onPause) onPause();
}

void ConsoleView::Show(bool show) {
    if (panel) panel->SetActive(show);
}

void ConsoleView::Stop() {
    Show(false);
    if (onStop) onStop();
}

std::string ConsoleView::WriteLogToDisk() {
    const auto path = (Engine::Current().Options().dataFolder / (logName + ".text")).string();
    // Opened for appending, so what the file already holds stays. The content is not cleared by
    // writing, and each call adds all of it.
    std::ofstream(path, std::ios::app) << content << '\n';
    Logger::Info("Output written to " + path);
    return path;
}

void BattleTester::Describe(TypeBuilder<BattleTester>& type) {
    type.Base<Component>()
        .Field("traceLevel", &BattleTester::traceLevel)
        .Field("consoleView", &BattleTester::consoleView)
        .Field("openBtn", &BattleTester::openBtn)
        .Field("playBtn", &BattleTester::playBtn)
        .Field("pauseBtn", &BattleTester::pauseBtn)
        .Field("modeText", &BattleTester::modeText)
        .Field("waitMin", &BattleTester::waitMin)
        .Field("waitMax", &BattleTester::waitMax)
        .Method("Run", &BattleTester::Run)
        .Method("TogglePlay", &BattleTester::TogglePlay)
        .Method("ToggleMode", &BattleTester::ToggleMode);
}

void BattleTester::OnFirstFrame() {
    _mode = Modes::IssueAndResolve;
    if (modeText) modeText->SetText(ModeName(_mode));
}

void BattleTester::ShowButtons() {
    // The two buttons exclude each other: while the loop is to go on, only the pause button shows.
    if (playBtn) playBtn->SetActive(!_isRestart);
    if (pauseBtn) pauseBtn->SetActive(_isRestart);
}

void BattleTester::Run() {
    if (!consoleView) return;
    consoleView->Show(true);
    _isRestart = true;
    ShowButtons();
    if (openBtn) openBtn->SetActive(false);
    // Stopping the console ends the loop through this callback. Requests under way are left to
    // finish; EndCycle or Pause then finds the flag cleared and starts nothing new.
    consoleView->onStop = {this, [this] {
                               _isRestart = false;
                               if (openBtn) openBtn->SetActive(true);
                           }};
    Cycle();
}

void BattleTester::TogglePlay() {
    _isRestart = !_isRestart;
    ShowButtons();
    if (_isRestart) return Cycle();
    _isRunning = false;
    if (consoleView) consoleView->AppendToLog("PAUSING...");
    // Ends the countdown between two cycles. A request already sent is not called back by this;
    // its chain still reaches EndCycle, which reads `_isRestart`.
    pause.Stop();
}

void BattleTester::ToggleMode() {
    // Steps through the modes in a ring, from 2 back to (2 + 1) % 3 = 0, so they must be numbered
    // 0 to 2. A cycle reads the mode when its summary arrives, so a change made while it waits
    // already counts.
    _mode = static_cast<Modes>((static_cast<int>(_mode) + 1) % 3);
    if (modeText) modeText->SetText(ModeName(_mode));
}

std::vector<DuelQuestion> BattleTester::MadeUpQuestions(const Scenario& scenario, int playerId) {
    std::vector<DuelQuestion> questions;
    const auto container = ScenarioExtensions::GetContainer(scenario);
    if (!container) return questions;
    int position = 0;
    for (const auto& element : container->Elements()) {
        DuelQuestion question(playerId, element->ResourceId);
        question.ScoreItems.push_back({Dice().Range(1, 100), "Normal", 1});
        // The first question and every third after it get a combo score as well: of seven
        // elements, those at positions 0, 3 and 6.
        if (position++ % 3 == 0) question.ScoreItems.push_back({300, "Combo", 1.1f});
        questions.push_back(std::move(question));
    }
    return questions;
}

void BattleTester::Cycle() {
    if (_isRunning || !consoleView) return;
    _isRunning = true;
    consoleView->AppendToLog(
        fmt::format("\n STARTING...{:%Y-%m-%d %H:%M:%S} \n",
                    fmt::localtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()))));
    _pairing = nullptr;
    GetSummaryRequest::Run(traceLevel)
        .Then(this,
              [this](const std::shared_ptr<DuelSummary>& summary) {
                  _summary = summary;
                  const auto inState = [&](DuelPairing::States state) {
                      std::vector<std::shared_ptr<DuelPairing>> found;
                      std::ranges::copy_if(summary->Pairings, std::back_inserter(found),
                                           [state](const auto& pairing) { return pairing->State == state; });
                      // After the shuffle the first entry is a random choice, which is why the
                      // callers simply take the front.
                      std::ranges::shuffle(found, Dice());
                      return found;
                  };
                  // Resolving comes first. In the combined mode a received challenge is answered
                  // if there is one, and only otherwise is a new duel issued to an opponent from
                  // the history.
                  if (_mode != Modes::IssueOnly) {
                      if (const auto received = inState(DuelPairing::States::Received); !received.empty()) {
                          _pairing = received.front();
                          consoleView->AppendToLog(
                              fmt::format("Selected pairing with record {} for resolving", _pairing->RecordId));
                          return Resolve();
                      }
                  }
                  if (_mode != Modes::ResolveOnly) {
                      if (const auto history = inState(DuelPairing::States::History); !history.empty()) {
                          _pairing = history.front();
                          consoleView->AppendToLog(
                              fmt::format("History pairing with record {} selected", _pairing->RecordId));
                          return Issue();
                      }
                  }
                  // Reached when the mode allows no choice, such as resolving only with nothing
                  // received. Thrown inside the chain, it becomes a console line in Catch, and the
                  // loop goes on through Finally.
                  throw NoPairing();
              })
        .Catch(this, [this](const Error& error) { consoleView->AppendToLog(error.Message()); })
        .Finally(this, [this] { EndCycle(); })
        .Done();
}

void BattleTester::EndCycle() {
    _isRunning = false;
    if (!_isRestart) return consoleView->AppendToLog("STOPPING...");
    consoleView->AppendToLog("Restarting");
    // The routine is kept so that TogglePlay can stop the countdown.
    pause = StartRoutine(Pause(Dice().Range(waitMin, waitMax)));
}

Routine BattleTester::Pause(int seconds) {
    // Counts down to 0 inclusive, so the wait lasts one second more than asked for: 3 prints 3, 2,
    // 1 and 0, and takes about four seconds.
    for (int left = seconds; left >= 0; --left) {
        consoleView->AppendToLog(fmt::format("Waiting ({})", left));
        co_await WaitForSeconds(1);
    }
    // Asked again after the wait, because closing the console clears the flag without stopping
    // this routine.
    if (_isRestart) Cycle();
}

Promise BattleTester::FindOpponent() {
    // Needs `_pairing` to be set. Both Resolve and Issue run it before their last message, which
    // reads the opponent's name from the pairing.
    return GetUserSubsetRequest::Run(_pairing->OpponentId, traceLevel).Then(this, [this](const QuizPlayer& opponent) {
        _pairing->SetOpponentPlayer(std::make_shared<QuizPlayer>(opponent));
        consoleView->AppendToLog("Opponent ->" + opponent.DisplayName() + " found");
    });
}

Promise BattleTester::Resolve() {
    // The steps depend on their order: the record must have arrived before its scenario and
    // questions are read. A failed request or a throw skips the remaining steps and ends in
    // Cycle's Catch.
    return GetRecordDetailsRequest::Run(_pairing->RecordId, traceLevel)
        .Then(this, [this](const std::shared_ptr<DuelRecord>& record) { _pairing->SetCurrentRecord(record); })
        .Then(this, &BattleTester::FindOpponent)
        .Then(this,
              [this] {
                  const auto& record = _pairing->CurrentRecord();
                  const auto scenario = record->GetScenario();
                  if (!scenario)
                      throw InvalidOperationException("Cant find Scenario for token -> " + record->ScenarioToken);
                  // The issuer's answers are kept and this player's made-up ones are added behind
                  // them, so that the record sent holds both sides.
                  auto questions = record->GetQuestionsForUser(record->IssuerId);
                  for (auto& question : MadeUpQuestions(*scenario, ChallengeIds::PlayerId())) {
                      questions.push_back(std::move(question));
                  }
                  record->CopyQuestions(std::move(questions));
                  return PatchRecordRequest::Run(*record, traceLevel);
              })
        .Then(this, [this](const DuelSummaryPatchRecordChanges& changes) {
            const auto& record = _pairing->CurrentRecord();
            // Done only once the patch has gone through, and before the message, so that the
            // message names the state after the update.
            record->UpdateState();
            consoleView->AppendToLog(fmt::format("Record Patched -> {} ({})", _pairing->OpponentPlayer()->DisplayName(),
                                                 StateName(record->State)));
            Logger::Info("Changes = " + changes.ToString());
        });
}

Promise BattleTester::Issue() {
    auto record = std::make_shared<DuelRecord>();
    record->IssuerId = ChallengeIds::PlayerId();
    record->RecipientId = _pairing->OpponentId;
    const auto subject = DuelSubjectSelectionPage::GetRandomSubject();
    // Without a subject the record keeps the token it was made with, and whether a scenario can be
    // found for it is tested further down.
    if (subject) record->ScenarioToken = subject->ScenarioToken();
    _pairing->SetCurrentRecord(record);
    return FindOpponent().Then(this, [this] {
        const auto& record = _pairing->CurrentRecord();
        const auto scenario = record->GetScenario();
        if (!scenario) throw InvalidOperationException("Cant find Scenario for token -> " + record->ScenarioToken);
        // A new record holds the issuer's questions alone; the other side's are added when the
        // duel is resolved.
        record->CopyQuestions(MadeUpQuestions(*scenario, record->IssuerId));
        consoleView->AppendToLog(fmt::format("Record Created -> {} ({})", _pairing->OpponentPlayer()->DisplayName(),
                                             StateName(record->State)));
        return CreateRecordRequest::Run(*record, traceLevel);
    });
}

}  // namespace Praxim
