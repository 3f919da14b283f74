#include "framework/backend/model/Leaderboard.h"

#include <fmt/format.h>

#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/serialization/JsonAnnotations.h"

namespace Praxim {

void LeaderboardUserEntry::Describe(TypeBuilder<LeaderboardUserEntry>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Rank", &LeaderboardUserEntry::Rank)
        .Field("Value", &LeaderboardUserEntry::Value)
        .Field("User", &LeaderboardUserEntry::User);
}

std::string LeaderboardUserEntry::ToString() const {
    return fmt::format("{} : {} [{}]", User.Username, Value, Rank);
}

void Leaderboard::Describe(TypeBuilder<Leaderboard>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Category", &Leaderboard::Category)
        .Field("ScenarioIds", &Leaderboard::ScenarioIds)
        .Field("ScheduleId", &Leaderboard::ScheduleId)
        .Field("Scope", &Leaderboard::Scope, Json::AsText{})
        .Field("Company", &Leaderboard::Company)
        .Field("MyEntry", &Leaderboard::MyEntry)
        .Field("TotalEntries", &Leaderboard::TotalEntries)
        .Field("Entries", &Leaderboard::Entries);
}

void HighscoreLeaderboard::Describe(TypeBuilder<HighscoreLeaderboard>& type) {
    type.Base<Leaderboard>();
}

void ExperienceLeaderboard::Describe(TypeBuilder<ExperienceLeaderboard>& type) {
    type.Base<Leaderboard>();
}

}  // namespace Praxim
