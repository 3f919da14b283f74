#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/backend/playthrough/PlaythroughData.h"

namespace Praxim {

template <class T>
class TypeBuilder;

/// One played scenario whose result the backend does not have yet. The quiz game makes it when a scenario ends, with
/// the totals of that moment.
struct PlaythroughRecord {
    static void Describe(TypeBuilder<PlaythroughRecord>& type);

    /// The two figures that the backend takes: the score, for the highscores, and the correct answers, for the
    /// percentage. Rebuilt when empty or when asked to.
    const std::vector<PlaythroughScore>& GetScores(bool forceRebuild);
    /// The stored fields are equal; the scores are not compared.
    bool Equal(const PlaythroughRecord& other) const;
    bool HasStartedPlaythrough() const { return Id > 0; }
    /// For the log.
    std::string ToString() const;

    /// The backend's playthrough, or -1 when it was never created there.
    int Id = -1;
    int ScenarioId = 0;
    std::string ScenarioToken;
    /// The resource ids of the played elements, joined by ",".
    std::string Questions;
    int Score = 0;
    int CorrectQuestions = 0;
    int PercentCorrect = 0;
    int NumQuestions = 0;

    // Where the play already counts, kept with it across runs so that it counts once: neither is compared.
    /// The progress on the device holds it, and so does the copy of that progress that an offline start restores.
    bool CountedOnDevice = false;
    /// Its stop was sent, whether or not an answer came: the progress that the backend gives may hold it.
    bool StopSent = false;

private:
    std::vector<PlaythroughScore> scores;
};

/// Whose queue an entry is. Only the employee id is read.
struct CachedPlayer {
    static void Describe(TypeBuilder<CachedPlayer>& type);

    std::string EmployeeId;
};

struct CachedModuleData {
    static void Describe(TypeBuilder<CachedModuleData>& type);

    int ModuleId = 0;
};

/// The queue of one player in one module, oldest first.
struct CachedPlayerData {
    static void Describe(TypeBuilder<CachedPlayerData>& type);

    bool HasIdenticalPlaythrough(const PlaythroughRecord& record) const;
    /// The first queued record that is `Equal` to it; null when there is none.
    PlaythroughRecord* GetIdenticalPlaythrough(const PlaythroughRecord& record);
    /// Removes the first that is `Equal` to it, and returns whether there was one.
    bool DeleteIdenticalPlaythrough(const PlaythroughRecord& record);

    bool Belongs(const std::string& employeeId, const std::string& moduleName) const;

    /// Kept as it was read; nothing sets it.
    std::string CryptoPass;
    std::optional<CachedPlayer> Player;
    std::string ModuleName;
    std::vector<PlaythroughRecord> UnresolvedPlaythroughRecords;
    std::vector<CachedModuleData> ModuleData;
};

}  // namespace Praxim
