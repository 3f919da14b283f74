#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Dates.h"

namespace Praxim {

template <class T>
class TypeBuilder;

/// One figure of a result, and what the backend is to count it towards.
struct PlaythroughScore {
    static void Describe(TypeBuilder<PlaythroughScore>& type);
    std::string ToString() const;
    bool operator==(const PlaythroughScore&) const = default;

    std::string Token;
    bool AffectsHighScore = false;
    bool AffectsPercentage = false;
    bool AffectsNone = false;
    int Max = 0;
    int Total = 0;
    std::map<std::string, int> SubValues;
};

/// The backend's record of one attempt at a scenario.
struct PlaythroughData {
    enum class LifetimeState { Created, Started, Updated, Stopped };

    static void Describe(TypeBuilder<PlaythroughData>& type);

    PlaythroughData() = default;
    /// Throws `ArgumentOutOfRangeException` unless the id is above 0.
    PlaythroughData(int id, LifetimeState state, std::optional<std::vector<PlaythroughScore>> scores = std::nullopt);

    LifetimeState State = LifetimeState::Created;
    std::optional<std::vector<PlaythroughScore>> Scores;
    std::string ScenarioToken;
    int Id = 0;
    int ScenarioId = 0;
    int ScheduleId = 0;
    int UserId = 0;
    DateTime CreatedAt, UpdatedAt;
};

}  // namespace Praxim
