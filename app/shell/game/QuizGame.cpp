/*
 * Runs one play of a scenario from setup to the settled report. SetScenario picks the container,
 * resets the shared score handler, fills the question list and opens a backend playthrough while
 * the learner already plays. FinishGame freezes the handler's tally in `result` and, in the
 * default game mode, starts a routine that archives a record, makes sure a playthrough exists and
 * then stops it on the backend. Two promises tie these steps together: the start promise holds the
 * stop back until an id is known, and the stop promise tells Quit when the game object may go.
 */
#include "app/shell/game/QuizGame.h"

#include <fmt/format.h>

#include "app/shell/QuizMaster.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/game/PraximAnalytics.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/widgets/Snackbar.h"
#include "app/startup/InternetConnection.h"
#include "app/startup/PlaythroughCache.h"
#include "app/startup/ScoreRecorder.h"
#include "engine/core/Random.h"
#include "engine/scene/AwaitPromise.h"
#include "engine/scene/Engine.h"
#include "framework/backend/api/API.h"
#include "framework/backend/playthrough/PlaythroughRequests.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

constexpr int RequestTimeout = 10;

// A null element fails the cast as well and counts as no info page.
bool IsInfoPage(const std::shared_ptr<MinigameElementBase>& element) {
    return dynamic_cast<const InfoMinigameElement*>(element.get()) != nullptr;
}

/// That of the scenario's first step of questions.
std::shared_ptr<MinigameContainer> ContainerOf(const Scenario& scenario) {
    // The first step of questions decides, even if its id finds no container; later steps are not
    // tried.
    for (const auto& step : scenario.Steps) {
        if (const auto* questions = dynamic_cast<const ScenarioStepMinigameContainer*>(step.get())) {
            return Minigame::Containers::GetById(questions->ContainerId);
        }
    }
    return nullptr;
}

// With the PlayOffline feature, playing without a connection is expected, so the learner gets no
// notice.
void ShowOfflineNotice() {
    if (PraximConfig::HasFeature(Feature::PlayOffline)) return;
    Snackbar::Instance().Show(Texts::Get("info_no_connection_playing_offline"), "", nullptr);
}

}  // namespace

void QuizGame::Describe(TypeBuilder<QuizGame>& type) {
    type.Base<Component>();
}

void DefaultGame::Describe(TypeBuilder<DefaultGame>& type) {
    type.Base<QuizGame>();
}

bool QuizGame::SetScenario(std::shared_ptr<Praxim::Scenario> played) {
    if (QuizGUI::Exists()) QuizGUI::Instance().SetOpponentScore(0);
    scenario = std::move(played);
    container = scenario ? ContainerOf(*scenario) : nullptr;
    // The handler must start its new tally before any question can be handed out, and this happens
    // even for a scenario that is refused below.
    PraximScoreHandler::Instance().SetGame(*this);
    // The short circuit matters: a null scenario never reaches OnScenarioSet, and everything after
    // the refusal below may dereference `scenario`.
    playable = scenario && OnScenarioSet();
    QuizMaster& master = QuizMaster::Instance();
    const std::string token = scenario ? scenario->ScenarioToken() : std::string();
    Log::Write(this, fmt::format("IsTesting: {} ScenarioToken: {}", master.IsTesting, token));
    if (!playable) {
        Log::Write(this, fmt::format("Scenario {} has no questions to play.", token), LogKind::Warning);
        // Whether the learner reads it or not, nothing waits for the answer.
        static_cast<void>(Prompt::ShowMessage(std::nullopt, "error_scenario_unavailable", "btn_ok"));
        return false;
    }
    // A failed start is tried again at the end; nobody else waits for it. A duel is stored as a duel, and a
    // playthrough opened for it would never be closed.
    if (!master.IsTesting && !token.empty() && master.GameMode == GameModes::Default) StartPlaythrough();
    if (beginAnalytics) beginAnalytics->Cancel();
    EventBus::Publish<ScenarioEvent::Start>(scenario);
    SendBeginAnalyticsWhenReady();
    return true;
}

// Begin needs the ids the backend assigns, so it waits for the playthrough to arrive, which after
// a failed start may be as late as the retry at the end of the game. While testing or in a duel no
// playthrough is opened at setup, and the condition stays false.
void QuizGame::SendBeginAnalyticsWhenReady() {
    beginAnalytics = Execute::OnCondition(
        {this, [this] { return playthroughData && playthroughData->Id > 0 && playthroughData->ScheduleId >= 0; }},
        {this, [this] {
             if (!container) return;
             // A cleared handle is the sign that Begin was sent; StopPlaythrough reads it to
             // decide whether an End belongs to it. Without a container the handle stays set, and
             // neither is sent.
             beginAnalytics = nullptr;
             PraximAnalytics::Begin(container->ResourceId, scenario->ScenarioToken(), PlaythroughId(), ScheduleId());
         }});
}

bool DefaultGame::OnScenarioSet() {
    if (!Container() || Container()->Elements().empty()) return false;
    auto elements = Container()->Elements();
    // The shuffle works on the local list and comes before AddMinigame, so GetQuestions later
    // reports the ids in the order they were played.
    if (Container()->Randomize) std::ranges::shuffle(elements, Engine::Current().State<Random>());
    for (auto& element : elements) AddMinigame(std::move(element));
    return true;
}

std::shared_ptr<MinigameElementBase> QuizGame::GetNextMinigame() {
    // The index stops at the size of the list, so further calls after the last question keep
    // returning null.
    return nextIndex < minigames.size() ? minigames[nextIndex++] : nullptr;
}

// Looks ahead without moving the index. With three questions, after two calls of GetNextMinigame
// the index is 2 and this returns the third; after three calls it throws.
std::shared_ptr<MinigameElementBase> QuizGame::GetCurrentMinigame() const {
    if (nextIndex >= minigames.size()) throw ArgumentOutOfRangeException("index");
    return minigames[nextIndex];
}

void QuizGame::AddMinigame(std::shared_ptr<MinigameElementBase> element) {
    // Counts answers, not elements: one element with three answers adds 3, so NumQuestions can
    // differ from the size of Minigames. The count is read before the move below empties
    // `element`.
    numQuestions += element->GetNumAnswers();
    minigames.push_back(std::move(element));
}

std::optional<ComboData> QuizGame::GetComboBonus(int comboCount) const {
    // Needs an exact match, so a bonus falls due once on the way up: a run of 3 gives 300, a run
    // of 4 nothing, a run of 5 gives 500, and a run of 11 nothing again.
    const auto row = std::ranges::find(comboData, comboCount, &ComboData::Combo);
    return row == comboData.end() ? std::nullopt : std::optional(*row);
}

std::string QuizGame::GetQuestions() const {
    std::string ids;
    for (const auto& element : minigames) {
        if (!ids.empty()) ids += ',';
        ids += element->ResourceId;
    }
    return ids;
}

void QuizGame::FinishGame(bool isCompleted) {
    // A refused game was never played, and a finished one is recorded and reported once.
    if (!playable || finished) return;
    finished = true;
    completed = isCompleted;
    PraximScoreHandler& tally = PraximScoreHandler::Instance();
    if (completed) {
        // A scenario of nothing but info pages has no answers to count and would end at 0 percent.
        // It is booked as one correct question of one, in the shared handler too, so that whoever
        // reads the totals there sees the same result.
        if (tally.NumberOfQuestions == 0 && tally.NumberOfCorrect == 0 && std::ranges::all_of(minigames, IsInfoPage)) {
            tally.NumberOfCorrect = tally.NumberOfQuestions = 1;
        }
        result = {tally.TotalScore(), tally.NumberOfCorrect, tally.NumberOfQuestions, tally.PercentCorrect()};
        Log::Write(this, fmt::format("Correct: {} of {} (wrong: {}), score {}, {} %", result.Correct, result.Questions,
                                     result.Questions - result.Correct, result.Score, result.Percent));
        scenario->UpdatePlayerData(result.Correct, result.Questions - result.Correct, result.Score, result.Percent);
    } else {
        // An abandoned play counts for nothing, on the device as on the backend.
        result = {0, 0, tally.NumberOfQuestions, 0};
    }
    // Published after `result` and the player data are set, so listeners find the finished state,
    // and before the report starts.
    EventBus::Publish<ScenarioEvent::End>(scenario);
    if (QuizMaster::Instance().GameMode == GameModes::Default) StartRoutine(UpdateScenarioOnServer());
}

// The early exits come before `archivedPlaythrough` is set, so after them Quit has nothing to wait
// for.
Routine QuizGame::UpdateScenarioOnServer() {
    Log::Write(this,
               fmt::format("IsTesting: {} online: {} user: {}", QuizMaster::Instance().IsTesting,
                           InternetConnection::Exists() && InternetConnection::Instance().IsOnline(), User::Id()));
    if (scenario->ScenarioToken().empty()) {
        Log::Write(this, "Played scenario without token Skipping UpdateScenarioOnServer.");
        co_return;
    }
    if (QuizMaster::Instance().IsTesting) {
        Log::Write(this, "QuizMaster IsTesting. Skipping UpdateScenarioOnServer.");
        co_return;
    }
    if (User::Id() <= 0) {
        Log::Write(this, "UserLoginData UserDataId is missing. Skipping UpdateScenarioOnServer.");
        co_return;
    }
    accessToken = User::AccessToken();
    auto record = std::make_shared<PlaythroughRecord>();
    // This is -1 if the backend has not answered the start yet; KeepPlaythroughId puts in the real
    // id when it arrives.
    record->Id = PlaythroughId();
    record->ScenarioId = scenario->Id;
    record->ScenarioToken = scenario->ScenarioToken();
    record->Questions = GetQuestions();
    record->Score = result.Score;
    record->CorrectQuestions = result.Correct;
    record->PercentCorrect = result.Percent;
    record->NumQuestions = result.Questions;
    archivedPlaythrough = record;
    // Kept before anything is sent, and held back from the queue's own uploads while this game reports it.
    PlaythroughCache& queue = PlaythroughCache::Instance();
    const Promise kept = queue.ArchivePlaythrough(*record, {.Held = true, .Counted = completed});
    reporting = true;

    // Made before the first wait, so that a Quit during the write to the queue already finds a
    // promise to wait for. One that StartPlaythrough made earlier is kept.
    if (!stopPlaythroughPromise) stopPlaythroughPromise.emplace();
    // On disk before the backend hears of it, or the learner that it waits there: a crash then leaves it to be sent.
    co_await kept;
    if (App::State::IsOffline()) {
        ShowOfflineNotice();
        Archived("offline");
        co_return;
    }
    // A game that never tried to start gets a rejected promise and so takes the same path as a
    // failed start: one new attempt, then the stop. If that attempt fails too, the stop is skipped
    // and the record is left to the queue. A start still in flight is simply waited for.
    Promise start = startPlaythroughPromise.value_or(Promise::Rejected(InternetUnreachableException()));
    start.Catch<InternetUnreachableException>(this, [this] { return StartPlaythrough(); })
        .Then(this, [this] { StopPlaythrough(); })
        .Catch(this,
               [this](const Error& error) {
                   Log::Write(this, "Failed to stop playthrough, will archive it.\n" + error.Message(),
                              LogKind::Warning);
                   Archived(error.Message());
               })
        .Done();
    co_await NextFrame();
}

Promise QuizGame::StartPlaythrough() {
    Promise start;
    // Stored before the offline check, so that a failed attempt also leaves a promise for the end
    // of the game to look at.
    startPlaythroughPromise = start;
    if (App::State::IsOffline()) {
        start.Reject(InternetUnreachableException());
        return start;
    }
    // On the retry at the end, Quit may already wait for the pending promise; replacing it would
    // leave that wait without an end.
    if (!stopPlaythroughPromise || !stopPlaythroughPromise->IsPending()) stopPlaythroughPromise.emplace();
    // During play no token has been stored and the current user's is taken; the retry uses the one
    // kept at the finish.
    const std::string token = accessToken.empty() ? User::AccessToken() : accessToken;
    API::RequestAs(token, CreatePlaythroughRequest(scenario->ScenarioToken()), RequestTimeout)
        .Then(this,
              [this, start](const PlaythroughData& created) {
                  playthroughData = created;
                  // Must run before the promise resolves, because resolving leads on to
                  // StopPlaythrough, which marks and confirms the archived record by its id.
                  KeepPlaythroughId();
                  start.Resolve();
              })
        .Catch(this,
               [this, start](const Error& error) {
                   Log::Write(this, "Failed to create playthrough:\n" + error.Message(), LogKind::Warning);
                   // Whatever the cause, the failure is passed on as this one type, since the
                   // retry at the end catches no other.
                   start.Reject(InternetUnreachableException());
               })
        .Done();
    return start;
}

// Does nothing while the game is still running, as there is no record then. If the game was
// archived with id -1 and the backend now answers 42, the queue is told first, with the record
// still bearing its old id, and only then does the record change.
void QuizGame::KeepPlaythroughId() {
    if (!archivedPlaythrough || archivedPlaythrough->Id == PlaythroughId()) return;
    PlaythroughCache::Instance().RenumberPlaythrough(*archivedPlaythrough, PlaythroughId());
    archivedPlaythrough->Id = PlaythroughId();
}

// StopPlaythrough reads these by position, the score at 0 and the correct answers at 1, so the
// order must stay. An abandoned play reports totals of 0 but keeps its number of questions as the
// maximum.
std::vector<PlaythroughScore> QuizGame::Scores() const {
    return {{.Token = "score", .AffectsHighScore = true, .Max = 0, .Total = completed ? result.Score : 0},
            {.Token = "correct_answers",
             .AffectsPercentage = true,
             .Max = result.Questions,
             .Total = completed ? result.Correct : 0}};
}

// Needs `playthroughData` and is therefore called only after the start promise has resolved.
void QuizGame::StopPlaythrough() {
    const std::vector<PlaythroughScore> scores = Scores();
    for (const PlaythroughScore& score : scores) Log::Write(this, score.ToString());
    if (Allow(App::DebugLevel(), DebugLevel::Verbose)) PrintScoreTable();
    if (container && !beginAnalytics) {
        PraximAnalytics::End(container->ResourceId, scenario->ScenarioToken(), scores[0].Total,
                             PraximScoreHandler::Percent(scores[1].Total, scores[1].Max));
    }
    playthroughData->Scores = scores;
    playthroughData->State = PlaythroughData::LifetimeState::Stopped;
    // The queue's file says that the stop is sent, and with which id, before it is.
    const Promise marked =
        archivedPlaythrough ? PlaythroughCache::Instance().MarkStopSent(*archivedPlaythrough) : Promise::Resolved();
    // If marking fails, the request is not sent and the record goes back to the queue through the
    // handler at the end of the chain.
    marked
        .Then(this,
              [this] {
                  // Returning the request's promise makes the next step wait for the backend's
                  // answer.
                  return API::RequestAs(accessToken, ModifyPlaythroughRequest(*playthroughData), RequestTimeout)
                      .WithoutValue();
              })
        .Then(this,
              [this] {
                  reporting = false;
                  // Confirmed before the stop promise resolves, since resolving it may let a
                  // waiting Quit destroy the game.
                  PlaythroughCache::Instance().ConfirmPlaythrough(*archivedPlaythrough);
                  stopPlaythroughPromise->Resolve();
              })
        .Catch(this,
               [this](const Error& error) {
                   Log::Write(this, "Failed to stop playthrough:\n" + error.Message(), LogKind::Warning);
                   ShowOfflineNotice();
                   Archived(error.Message());
               })
        .Done();
}

void QuizGame::PrintScoreTable() const {
    ScoreRecorder recorder;
    const std::string context = scenario ? scenario->ScenarioToken() : std::string();
    recorder.Record(*this, context);
    // `result` holds one sum without a split into bonuses, so both score columns get the same
    // value.
    recorder.Add({.Id = recorder.Id,
                  .TotalScore = result.Score,
                  .ScoreWithoutBonus = result.Score,
                  .CorrectQuestions = result.Correct,
                  .QuestionsAnswered = result.Questions,
                  .Context = context});
    recorder.PrintScores();
}

void QuizGame::Archived(const std::string& reason) {
    Log::Write(this, "Playthrough kept for a later upload: " + reason);
    reporting = false;
    // Lifts the hold set when the record was archived, so the queue may upload it by itself.
    PlaythroughCache::Instance().ReleasePlaythrough(*archivedPlaythrough);
    // Resolved, not rejected: Quit waits for the report to settle, not for it to succeed.
    if (stopPlaythroughPromise && stopPlaythroughPromise->IsPending()) stopPlaythroughPromise->Resolve();
}

void QuizGame::Quit() {
    // Only a report in flight is waited for; a duel sends none.
    if (!archivedPlaythrough || !stopPlaythroughPromise) {
        Destroy();
        return;
    }
    stopPlaythroughPromise->Then(this, [this] { Destroy(); }).Done();
}

void QuizGame::OnDestroyed() {
    // The waiting condition reads this object's members and must not run after it is gone.
    if (beginAnalytics) beginAnalytics->Cancel();
}

}  // namespace Praxim
