#pragma once

#include <memory>
#include <vector>

#include "app/shell/overlays/UINavigation.h"
#include "app/shell/players/QuizPlayer.h"
#include "framework/backend/model/Leaderboard.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Scenario;

/// Asks the backend's highscore leaderboard for a scenario, or for every scenario the user can see, and turns the
/// answer into rows.
class HighscoreGetterAWS final : public Highlander<HighscoreGetterAWS> {
public:
    static void Describe(TypeBuilder<HighscoreGetterAWS>& type);

    using RowsCallback = ActionOf<const std::vector<HighscoreData>&>;
    /// The user's rank, or -1 when the answer has none, and -1.
    using PlacementCallback = ActionOf<int, int>;
    using ReplyCallback = ActionOf<const HighscoreLeaderboard&>;

    bool IsTransient() const override { return false; }

    /// A failure is logged, and calls only `failed` back.
    void GetHighscores(std::shared_ptr<Scenario> scenario, HighscoreType type, int count, RowsCallback rows,
                       PlacementCallback placement = nullptr, ReplyCallback reply = nullptr, Action failed = nullptr);

    static LeaderboardScope ScopeOf(HighscoreType type);
};

}  // namespace Praxim
