#include "framework/backend/requests/LeaderboardRequests.h"

#include "engine/core/Strings.h"

namespace Praxim {

void LeaderboardQuery::Describe(TypeBuilder<LeaderboardQuery>& type) {
    type.Field("Scenario", &LeaderboardQuery::Scenario, UrlParameterAttribute{"scenario"})
        .Field("ScenarioIds", &LeaderboardQuery::ScenarioIds, UrlParameterAttribute{"scenario_ids"})
        .Property("ScopeString", &LeaderboardQuery::ScopeString, UrlParameterAttribute{"scope"})
        .Field("Limit", &LeaderboardQuery::Limit, UrlParameterAttribute{"length"});
}

std::string LeaderboardQuery::ScopeString() const {
    return Strings::ToLowerAscii(Instance::Of(Scope).Print());
}

void RequestLeaderboardsAll::Describe(TypeBuilder<RequestLeaderboardsAll>& type) {
    type.Annotate(ApiRequestPathAttribute("/leaderboards", HttpMethod::Get, TokenRequirement::AccessAndApi))
        .Base<LeaderboardQuery>();
}

void RequestLeaderboardsExperience::Describe(TypeBuilder<RequestLeaderboardsExperience>& type) {
    type.Annotate(ApiRequestPathAttribute("/leaderboards/experience", HttpMethod::Get, TokenRequirement::AccessAndApi))
        .Base<LeaderboardQuery>();
}

void RequestLeaderboardsHighscore::Describe(TypeBuilder<RequestLeaderboardsHighscore>& type) {
    type.Annotate(ApiRequestPathAttribute("/leaderboards/high_score", HttpMethod::Get, TokenRequirement::AccessAndApi))
        .Base<LeaderboardQuery>();
}

}  // namespace Praxim
