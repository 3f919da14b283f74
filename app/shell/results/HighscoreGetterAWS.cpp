/*
 * Builds one leaderboard request, for a single scenario or for a list of ids, and turns the answer
 * into highscore rows. The ids come from the scenario catalogue and are joined into one
 * comma-separated text. On success the caller gets the rows, then the user's rank, then the raw
 * answer. The sent request sits in a slot shared by the success and failure handlers, so that both
 * can log its address and body.
 */
#include "app/shell/results/HighscoreGetterAWS.h"

#include <fmt/format.h>

#include "app/shell/config/PraximConfig.h"
#include "engine/net/WebRequest.h"
#include "framework/backend/api/API.h"
#include "framework/backend/requests/LeaderboardRequests.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/scenarios/ScenarioData.h"

namespace Praxim {
namespace {

/// The backend's ids of the scenarios that a list of all scenarios covers; none for the whole product.
std::optional<std::string> ScenarioIds() {
    const std::shared_ptr<ScenarioData> data = ScenarioData::Data();
    if (!data) return std::nullopt;
    const ScenarioData& catalogue = *data;
    const std::map<std::string, int>& translations = ScenarioData::ScenarioIdTranslations();
    std::vector<std::shared_ptr<Scenario>> scenarios;
    // The category tree comes first; the flat list is used only when there is no root and the
    // catalogue is marked as having scenarios that are not accessible. With neither, no ids are
    // given and the request is not narrowed to certain scenarios.
    if (catalogue.RootCategory) {
        scenarios = catalogue.RootCategory->GetAllScenarios();
    } else if (catalogue.HasNotAccessibleScenarios) {
        scenarios = catalogue.Scenarios;
    } else {
        return std::nullopt;
    }
    std::string ids;
    for (const auto& scenario : scenarios) {
        // A scenario whose token has no backend id is left out. Three scenarios with the ids 7,
        // none and 12 give "7,12". The comma is added only when there is text before it, so a
        // skipped first scenario leaves no leading comma.
        const auto found = translations.find(scenario->ScenarioToken());
        if (found == translations.end()) continue;
        if (!ids.empty()) ids += ',';
        ids += std::to_string(found->second);
    }
    return ids;
}

std::string Exchange(const std::shared_ptr<WebRequest>& request) {
    // The request may be null, and the log then gets an empty text in its place.
    return request ? request->Url() + "\n" + request->Body() : std::string();
}

}  // namespace

void HighscoreGetterAWS::Describe(TypeBuilder<HighscoreGetterAWS>& type) {
    type.Base<ObservableBehaviour>();
}

// All, Store and NearMe end as Department here, whereas CompetenceDataLoaderAWS::GetScope sends
// the types it does not name to Company, so the two mappings are not interchangeable.
LeaderboardScope HighscoreGetterAWS::ScopeOf(HighscoreType type) {
    switch (type) {
        case HighscoreType::Global: return LeaderboardScope::Company;
        case HighscoreType::Region: return LeaderboardScope::Region;
        default: return LeaderboardScope::Department;
    }
}

void HighscoreGetterAWS::GetHighscores(std::shared_ptr<Scenario> scenario, HighscoreType type, int count,
                                       RowsCallback rows, PlacementCallback placement, ReplyCallback reply,
                                       Action failed) {
    RequestLeaderboardsHighscore request;
    request.Scope = ScopeOf(type);
    request.Limit = count;
    if (scenario) {
        request.Scenario = scenario->ScenarioToken();
    } else {
        request.ScenarioIds = ScenarioIds();
    }
    // Read once and captured, so a request is traced from start to answer or not at all, even if
    // the filter changes in between.
    const bool tracing = DebugFilter() > DebugLevel::Info;
    if (tracing) Log::Write(this, "Running Highscore request");
    auto sent = std::make_shared<std::shared_ptr<WebRequest>>();
    API::Request(request, 15, sent.get())
        .Then(this,
              [this, rows, placement, reply, sent, tracing](const HighscoreLeaderboard& board) {
                  const auto& config = PraximConfig::Config();
                  // Names fall back to the FirstLast format when there is no configuration.
                  const DisplayFormats format = config ? config->NameDisplayFormat : DisplayFormats::FirstLast;
                  std::vector<HighscoreData> list;
                  for (const LeaderboardUserEntry& entry : board.Entries) {
                      list.push_back({.UserId = entry.User.Id,
                                      .Type = HighscoreScoreType::Score,
                                      .DisplayName = entry.User.DisplayName(format),
                                      .Rank = entry.Rank,
                                      .Store = entry.User.Department,
                                      .Score = entry.Value,
                                      .Level = entry.User.Level,
                                      .AvatarUrl = entry.User.AvatarImageUrl,
                                      .IsAnonymous = entry.User.IsAnonymous});
                  }
                  Log::Write(this, Exchange(*sent));
                  if (tracing) {
                      for (const HighscoreData& row : list) {
                          Log::Write(this, fmt::format("{} {} {}", row.Rank, row.DisplayName, row.Score));
                      }
                  }
                  // Each callback is optional. The rows go first and the rank second, so a
                  // HighscoreView that has been reset draws at the second call, when it has both.
                  if (rows) rows(list);
                  if (placement) placement(board.MyEntry ? board.MyEntry->Rank : -1, -1);
                  if (reply) reply(board);
              })
        .Catch(this,
               [this, sent, failed](const Error& error) {
                   Log::Write(this, "Could not get highscore: " + error.Message() + "\n" + Exchange(*sent),
                              LogKind::Warning);
                   if (failed) failed();
               })
        .Done();
}

}  // namespace Praxim
