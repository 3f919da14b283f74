/*
 * Asks the backend's leaderboard about one scenario. Both kinds of request are built by the same
 * helper, which fills in the scenario's token, the scope and the row limit, and both share one
 * timeout. A placement request writes the rank into the scenario's player data and then calls
 * back, while a highscore request ends in the log. A missing scenario throws before anything is
 * sent.
 */
#include "app/shell/results/CompetenceDataLoaderAWS.h"

#include "engine/net/WebRequest.h"
#include "framework/backend/api/API.h"
#include "framework/backend/requests/LeaderboardRequests.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/scenarios/Scenario.h"

namespace Praxim {
namespace {

/// Placements are read as a place among a hundred.
constexpr int PlacementScale = 100;
constexpr int TimeoutSeconds = 15;

RequestLeaderboardsHighscore LeaderboardOf(const Scenario& scenario, LeaderboardScope scope, int length) {
    RequestLeaderboardsHighscore request;
    request.Scenario = scenario.ScenarioToken();
    request.Scope = scope;
    request.Limit = length;
    return request;
}

}  // namespace

void CompetenceDataLoaderAWS::Describe(TypeBuilder<CompetenceDataLoaderAWS>& type) {
    type.Base<ObservableBehaviour>();
}

// Region and Store have a scope of their own; All, Global and NearMe fall to the whole company.
LeaderboardScope CompetenceDataLoaderAWS::GetScope(HighscoreType type) {
    switch (type) {
        case HighscoreType::Region: return LeaderboardScope::Region;
        case HighscoreType::Store: return LeaderboardScope::Department;
        default: return LeaderboardScope::Company;
    }
}

void CompetenceDataLoaderAWS::GetScenarioPlacement(std::shared_ptr<Scenario> scenario, LeaderboardScope scope,
                                                   PlacementCallback callback) {
    if (!scenario) throw ArgumentNullException("A placement needs a scenario");
    // A limit of one row is enough, because only the learner's own entry is read from the answer.
    API::Request(LeaderboardOf(*scenario, scope, 1), TimeoutSeconds)
        .Then(this,
              [scenario, callback](const HighscoreLeaderboard& board) {
                  // An answer without an entry for the learner gives 0, so 0 means no place. The
                  // player data is written first, so a callback that reads it finds the new value.
                  const int rank = board.MyEntry ? board.MyEntry->Rank : 0;
                  scenario->PlayerData.CurrentPlacement = rank;
                  if (callback) callback(rank, PlacementScale);
              })
        .Catch(this, [this](const Error& error) { Log::Write(this, error.Message(), LogKind::Exception); })
        .Done();
}

void CompetenceDataLoaderAWS::GetHighscores(std::shared_ptr<Scenario> scenario, HighscoreType type, const std::string&,
                                            int, int numEntries, RowsCallback) {
    if (!scenario) throw ArgumentNullException("Highscores need a scenario");
    // The answer handler holds this slot, so it outlives the method and the body can still be
    // logged when the answer comes.
    auto sent = std::make_shared<std::shared_ptr<WebRequest>>();
    API::Request(LeaderboardOf(*scenario, GetScope(type), numEntries), TimeoutSeconds, sent.get())
        .Then(this,
              [this, sent](const HighscoreLeaderboard&) {
                  Log::Write(this, "LEADERBOARDS: " + (*sent ? (*sent)->Body() : std::string()));
              })
        .Catch(this, [this](const Error& error) { Log::Write(this, error.Message(), LogKind::Exception); })
        .Done();
}

}  // namespace Praxim
