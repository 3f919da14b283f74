#pragma once

#include <memory>
#include <vector>

#include "app/shell/variables/Variables.h"
#include "engine/core/Promise.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class DuelSummary;
class QuizPlayer;

/// The duel mode's shared data: where the challenge resources are, the signed-in player's summary, and the players met
/// in duels, bots apart from colleagues. Two players are the same when their ids are.
class DuelCache final : public Highlander<DuelCache> {
public:
    static void Describe(TypeBuilder<DuelCache>& type);

    const std::vector<std::shared_ptr<QuizPlayer>>& Bots() const { return bots; }
    const std::vector<std::shared_ptr<QuizPlayer>>& Colleagues() const { return colleagues; }
    void ClearColleagues() { colleagues.clear(); }

    /// A player already known stays as it is.
    void AddBot(std::shared_ptr<QuizPlayer> player);
    void AddColleague(std::shared_ptr<QuizPlayer> player);
    /// Colleagues only.
    bool HasPlayer(int id) const;
    /// None for 0 and for players other than known colleagues.
    std::shared_ptr<QuizPlayer> GetPlayer(int id) const;
    /// Whether the summary holds an open duel, sent or received, with that player. False before a summary.
    bool HasActiveBattle(int userId) const;

    /// Each resolves when done; a failure is told with a coded message, and still resolves.
    Promise CacheBots();
    Promise CacheBot(int id);
    Promise CacheColleague(int id);

    /// Empty: the backend's own address.
    StringVariable BaseUrl;
    std::shared_ptr<DuelSummary> Summary;
    DebugLevel TraceLevel = DebugLevel::Info;

private:
    bool IsTransient() const override { return false; }
    void OnStart() override;
    void AddLogged(std::shared_ptr<QuizPlayer> player);

    std::vector<std::shared_ptr<QuizPlayer>> bots;
    std::vector<std::shared_ptr<QuizPlayer>> colleagues;
};

}  // namespace Praxim
