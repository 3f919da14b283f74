#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Promise.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"
#include "framework/backend/playthrough/PlaythroughData.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

class MinigameContainer;
class MinigameElementBase;
class Scenario;
struct PlaythroughRecord;

/// A bonus of the legacy score system for a run of correct answers.
struct ComboData {
    int Combo = 0;
    int Score = 0;
    /// The clip played with the bonus banner.
    std::string ComboSound;
};

/// The backend could not be reached to open a playthrough.
struct InternetUnreachableException : std::exception {
    const char* what() const noexcept override { return "The backend could not be reached."; }
};

/// One play of one scenario. It hands the scenario's questions to the questions page one at a time, opens a
/// playthrough on the backend, and at the end records the result on the scenario and reports it. The report is kept
/// in the offline queue before anything is sent, and leaves it when the backend has confirmed it, so that neither an
/// outage nor quitting loses it.
///
/// The application controller adds one to its object for each scenario start; the game removes itself in `Quit`,
/// once its report has settled.
class QuizGame : public Component {
public:
    static void Describe(TypeBuilder<QuizGame>& type);

    /// Sets the game up; called once, right after it is made. A scenario without playable questions is refused: the
    /// learner is told, nothing is sent or recorded, and false is returned.
    bool SetScenario(std::shared_ptr<Praxim::Scenario> scenario);

    /// The next question in play order, or null once every one was handed out.
    virtual std::shared_ptr<MinigameElementBase> GetNextMinigame();
    /// The one that `GetNextMinigame` hands out next. Throws `ArgumentOutOfRangeException` when none is left.
    virtual std::shared_ptr<MinigameElementBase> GetCurrentMinigame() const;
    void AddMinigame(std::shared_ptr<MinigameElementBase> element);
    /// The legacy bonus for a run of that length.
    std::optional<ComboData> GetComboBonus(int comboCount) const;
    /// The questions' resource ids, joined by commas.
    virtual std::string GetQuestions() const;

    /// Ends the game: records a completed play on the scenario, announces the end, and reports the result.
    virtual void FinishGame(bool completed);
    /// Removes the game, once a report in flight has settled.
    void Quit();

    const std::shared_ptr<Praxim::Scenario>& Scenario() const { return scenario; }
    /// The container of the scenario's questions; null when it has none, or it is missing or broken.
    const std::shared_ptr<MinigameContainer>& Container() const { return container; }
    const std::vector<std::shared_ptr<MinigameElementBase>>& Minigames() const { return minigames; }
    int NumQuestions() const { return numQuestions; }
    bool Completed() const { return completed; }
    bool IsPlayable() const { return playable; }
    int PlaythroughId() const { return playthroughData ? playthroughData->Id : -1; }
    int ScheduleId() const { return playthroughData ? playthroughData->ScheduleId : -1; }
    /// Settles once the report has reached the backend or the offline queue.
    const std::optional<Promise>& StopPlaythroughPromise() const { return stopPlaythroughPromise; }

    /// For listeners that want to hear of the end; the game raises it nowhere, the end being announced on the bus.
    EngineEvent<> FinishedGame;

protected:
    /// Fills the questions. Returns false when the scenario has nothing to play.
    virtual bool OnScenarioSet() { return true; }

private:
    /// The tally of a finished game, taken when it finishes, so that a later game cannot change what is reported.
    struct Result {
        int Score = 0;
        int Correct = 0;
        int Questions = 0;
        int Percent = 0;
    };

    void OnDestroyed() override;
    Promise StartPlaythrough();
    void StopPlaythrough();
    /// The score table in the log, at its most detailed level.
    void PrintScoreTable() const;
    Routine UpdateScenarioOnServer();
    std::vector<PlaythroughScore> Scores() const;
    void KeepPlaythroughId();
    void Archived(const std::string& reason);
    void SendBeginAnalyticsWhenReady();

    std::vector<std::shared_ptr<MinigameElementBase>> minigames;
    size_t nextIndex = 0;
    /// The legacy bonuses; the run of 7 has the clip of the run of 5.
    std::vector<ComboData> comboData{{3, 300, "Combo1"}, {5, 500, "Combo2"}, {7, 750, "Combo2"}, {10, 1000, "Combo3"}};
    ExecutionHandle beginAnalytics;
    std::optional<PlaythroughData> playthroughData;
    std::shared_ptr<PlaythroughRecord> archivedPlaythrough;
    std::optional<Promise> startPlaythroughPromise;
    std::optional<Promise> stopPlaythroughPromise;
    std::shared_ptr<Praxim::Scenario> scenario;
    std::shared_ptr<MinigameContainer> container;
    int numQuestions = 0;
    bool completed = false;
    bool playable = false;
    bool finished = false;
    /// From keeping the record in the queue until the backend has it or it was left for a later upload.
    bool reporting = false;
    Result result;
    /// Whose result it is: taken when the game finishes, so that a sign-out meanwhile cannot move it.
    std::string accessToken;
};

/// The game of the ordinary quiz: the questions of the scenario's container, in order or shuffled.
class DefaultGame final : public QuizGame {
public:
    static void Describe(TypeBuilder<DefaultGame>& type);

protected:
    bool OnScenarioSet() override;
};

}  // namespace Praxim
