#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/overlays/UINavigation.h"
#include "app/shell/players/QuizPlayer.h"
#include "framework/backend/model/Leaderboard.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Scenario;

/// Asks the backend where the learner stands in a scenario's highscore leaderboard.
class CompetenceDataLoaderAWS final : public Highlander<CompetenceDataLoaderAWS> {
public:
    static void Describe(TypeBuilder<CompetenceDataLoaderAWS>& type);

    /// The learner's place, and the size of the scale it is read on.
    using PlacementCallback = ActionOf<int, int>;
    using RowsCallback = ActionOf<const std::vector<HighscoreData>&>;

    static LeaderboardScope GetScope(HighscoreType type);

    /// Also keeps the place in the scenario's player data. A failure is logged, and nothing is called back.
    void GetScenarioPlacement(std::shared_ptr<Scenario> scenario, LeaderboardScope scope, PlacementCallback callback);
    /// Logs the answer; the rows are not called back.
    void GetHighscores(std::shared_ptr<Scenario> scenario, HighscoreType type, const std::string& scoreType, int start,
                       int numEntries, RowsCallback callback);
};

}  // namespace Praxim
