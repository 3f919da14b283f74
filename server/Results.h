#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/Database.h"

namespace Praxim::Server {

/// What a user's stopped playthroughs of one scenario come to.
struct Scorecard {
    std::int64_t PlayCount = 0;
    std::int64_t TotalScore = 0;
    std::int64_t HighScore = 0;
    std::int64_t Percentage = 0;
};

struct Placement {
    Row User;
    std::int64_t Value = 0;
    /// Equal values share a rank.
    int Rank = 0;
};

/// By scenario token; a scenario that the user has not finished has none.
std::map<std::string, Scorecard> ScorecardsOf(Database& data, const Row& user);

/// Those of the users who have played any of the scenarios, best first by the sum of one figure of their cards.
std::vector<Placement> Ranking(Database& data, const std::vector<Row>& users, const std::set<std::string>& scenarios,
                               std::int64_t Scorecard::* figure);

}  // namespace Praxim::Server
