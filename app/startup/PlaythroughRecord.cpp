/*
 * Describes the queued plays' fields for reflection, derives the two figures that are reported for
 * each, and finds or removes records in a player's queue. The queue methods all match by
 * `PlaythroughRecord::Equal`, so a caller can hold its own copy of a record and still reach the
 * queued one. `GetScores` fills a list that `ToString` prints but does not build.
 */
#include "app/startup/PlaythroughRecord.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {
namespace {

// A cell is padded to 40 characters and never cut, so six short cells make a row of 240; a longer
// text pushes the rest of its row to the right.
constexpr int ColumnWidth = 40;
constexpr int RuleWidth = 61;

std::string_view Flag(bool value) {
    return value ? "True" : "False";
}

std::string Row(std::string_view token, std::string_view total, std::string_view max, std::string_view highScore,
                std::string_view percentage, std::string_view none) {
    return fmt::format("{:<{}}{:<{}}{:<{}}{:<{}}{:<{}}{:<{}}\n", token, ColumnWidth, total, ColumnWidth, max,
                       ColumnWidth, highScore, ColumnWidth, percentage, ColumnWidth, none, ColumnWidth);
}

}  // namespace

// `scores` is not among the fields, as `GetScores` can derive it from `Score`, `CorrectQuestions`
// and `NumQuestions`.
void PlaythroughRecord::Describe(TypeBuilder<PlaythroughRecord>& type) {
    type.Field("Id", &PlaythroughRecord::Id)
        .Field("ScenarioId", &PlaythroughRecord::ScenarioId)
        .Field("ScenarioToken", &PlaythroughRecord::ScenarioToken)
        .Field("Questions", &PlaythroughRecord::Questions)
        .Field("Score", &PlaythroughRecord::Score)
        .Field("CorrectQuestions", &PlaythroughRecord::CorrectQuestions)
        .Field("PercentCorrect", &PlaythroughRecord::PercentCorrect)
        .Field("NumQuestions", &PlaythroughRecord::NumQuestions)
        .Field("CountedOnDevice", &PlaythroughRecord::CountedOnDevice)
        .Field("StopSent", &PlaythroughRecord::StopSent);
}

// Without `forceRebuild`, a list built earlier is returned even if the totals have changed since.
// A record with `Score` 300 and 7 of 10 correct gives "score" a total of 300 with a maximum of 0,
// and "correct_answers" a total of 7 with a maximum of 10. The reference is to the member, so the
// next rebuild changes what it shows.
const std::vector<PlaythroughScore>& PlaythroughRecord::GetScores(bool forceRebuild) {
    if (!scores.empty() && !forceRebuild) return scores;
    scores = {
        {.Token = "score", .AffectsHighScore = true, .Max = 0, .Total = Score},
        {.Token = "correct_answers", .AffectsPercentage = true, .Max = NumQuestions, .Total = CorrectQuestions},
    };
    return scores;
}

// `Id` takes part, so once a queued record is given another id, a copy with the old one no longer
// matches it.
bool PlaythroughRecord::Equal(const PlaythroughRecord& other) const {
    return Id == other.Id && ScenarioId == other.ScenarioId && ScenarioToken == other.ScenarioToken &&
           Questions == other.Questions && Score == other.Score && CorrectQuestions == other.CorrectQuestions &&
           PercentCorrect == other.PercentCorrect && NumQuestions == other.NumQuestions;
}

std::string PlaythroughRecord::ToString() const {
    std::string text = fmt::format(
        "Id: {}\nHasStartedPlaythrough: {}\nScenarioId: {}\nScenarioToken: {}\nQuestions: {}\nScore: {}\n"
        "CorrectQuestions: {}\nPercentCorrect: {}\nNumQuestions: {}\n",
        Id, Flag(HasStartedPlaythrough()), ScenarioId, ScenarioToken, Questions, Score, CorrectQuestions,
        PercentCorrect, NumQuestions);
    text += "------------------------- Scores ---------------------------\n";
    text += Row("token", "total", "max", "affects_high_score", "affects_percentage", "affects_none");
    // No rows follow the headings until `GetScores` has been called on this record.
    for (const PlaythroughScore& score : scores) {
        text += Row(score.Token, std::to_string(score.Total), std::to_string(score.Max), Flag(score.AffectsHighScore),
                    Flag(score.AffectsPercentage), Flag(score.AffectsNone));
    }
    return text + std::string(RuleWidth, '-');
}

void CachedPlayer::Describe(TypeBuilder<CachedPlayer>& type) {
    type.Field("EmployeeId", &CachedPlayer::EmployeeId);
}

void CachedModuleData::Describe(TypeBuilder<CachedModuleData>& type) {
    type.Field("ModuleId", &CachedModuleData::ModuleId);
}

void CachedPlayerData::Describe(TypeBuilder<CachedPlayerData>& type) {
    type.Field("CryptoPass", &CachedPlayerData::CryptoPass)
        .Field("Player", &CachedPlayerData::Player)
        .Field("ModuleName", &CachedPlayerData::ModuleName)
        .Field("UnresolvedPlaythroughRecords", &CachedPlayerData::UnresolvedPlaythroughRecords)
        .Field("ModuleData", &CachedPlayerData::ModuleData);
}

bool CachedPlayerData::HasIdenticalPlaythrough(const PlaythroughRecord& record) const {
    return std::ranges::any_of(UnresolvedPlaythroughRecords,
                               [&](const PlaythroughRecord& queued) { return queued.Equal(record); });
}

PlaythroughRecord* CachedPlayerData::GetIdenticalPlaythrough(const PlaythroughRecord& record) {
    const auto found = std::ranges::find_if(UnresolvedPlaythroughRecords,
                                            [&](const PlaythroughRecord& queued) { return queued.Equal(record); });
    // The pointer goes into the vector: adding to the queue or erasing from it can leave it
    // dangling.
    return found == UnresolvedPlaythroughRecords.end() ? nullptr : &*found;
}

bool CachedPlayerData::DeleteIdenticalPlaythrough(const PlaythroughRecord& record) {
    const PlaythroughRecord* found = GetIdenticalPlaythrough(record);
    if (!found) return false;
    // Logged before the erase, so the count includes the record that goes. It also keeps the text
    // right when `record` is itself a reference into this queue, which the erase would make stale.
    Logger::Info(
        fmt::format("Deleting Playthrough. (Count: {})\n{}", UnresolvedPlaythroughRecords.size(), record.ToString()));
    // The pointer's distance from the start of the data is the index: for the third record it is
    // 2.
    UnresolvedPlaythroughRecords.erase(UnresolvedPlaythroughRecords.begin() +
                                       (found - UnresolvedPlaythroughRecords.data()));
    return true;
}

bool CachedPlayerData::Belongs(const std::string& employeeId, const std::string& moduleName) const {
    // An entry without a player belongs to nobody, and testing that first keeps the empty optional
    // from being read.
    return Player && ModuleName == moduleName && Player->EmployeeId == employeeId;
}

}  // namespace Praxim
