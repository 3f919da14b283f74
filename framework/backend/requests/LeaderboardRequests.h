#pragma once

#include <optional>
#include <string>

#include "framework/backend/api/ApiRequestDefinition.h"
#include "framework/backend/model/Leaderboard.h"

namespace Praxim {

/// Which results a leaderboard is to rank. With no scenario named, those of the whole product.
struct LeaderboardQuery {
    static void Describe(TypeBuilder<LeaderboardQuery>& type);
    std::string ScopeString() const;

    /// A scenario's token.
    std::optional<std::string> Scenario;
    /// The backend's ids, with commas between them.
    std::optional<std::string> ScenarioIds;
    LeaderboardScope Scope = LeaderboardScope::Company;
    /// How many entries.
    int Limit = 0;
};

template <class TRequestSelf, class TLeaderBoard>
struct LeaderboardsRequestDefinition : ApiRequestDefinitionOf<TRequestSelf, TLeaderBoard>, LeaderboardQuery {};

struct RequestLeaderboardsAll : LeaderboardsRequestDefinition<RequestLeaderboardsAll, Leaderboards> {
    static void Describe(TypeBuilder<RequestLeaderboardsAll>& type);
};

struct RequestLeaderboardsExperience
    : LeaderboardsRequestDefinition<RequestLeaderboardsExperience, ExperienceLeaderboard> {
    static void Describe(TypeBuilder<RequestLeaderboardsExperience>& type);
};

struct RequestLeaderboardsHighscore
    : LeaderboardsRequestDefinition<RequestLeaderboardsHighscore, HighscoreLeaderboard> {
    static void Describe(TypeBuilder<RequestLeaderboardsHighscore>& type);
};

}  // namespace Praxim
