#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/backend/model/Company.h"
#include "framework/backend/model/UserInfo.h"

namespace Praxim {

enum class LeaderboardScope { Company, Country, Region, District, Department };

struct LeaderboardUserEntry {
    static void Describe(TypeBuilder<LeaderboardUserEntry>& type);
    std::string ToString() const;

    int Rank = 0;
    int Value = 0;
    UserInfo User;
};

/// The users of a scope, ranked by one figure.
struct Leaderboard {
    static void Describe(TypeBuilder<Leaderboard>& type);

    std::string Category;
    std::vector<std::string> ScenarioIds;
    int ScheduleId = 0;
    LeaderboardScope Scope = LeaderboardScope::Company;
    std::optional<CompanyStub> Company;
    /// Absent until the user has a result.
    std::optional<LeaderboardUserEntry> MyEntry;
    int TotalEntries = 0;
    /// Best first.
    std::vector<LeaderboardUserEntry> Entries;
};

struct HighscoreLeaderboard : Leaderboard {
    static void Describe(TypeBuilder<HighscoreLeaderboard>& type);
};

struct ExperienceLeaderboard : Leaderboard {
    static void Describe(TypeBuilder<ExperienceLeaderboard>& type);
};

using Leaderboards = std::vector<Leaderboard>;

}  // namespace Praxim
