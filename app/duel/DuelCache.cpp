/*
 * Holds the players that duels refer to in two lists, bots and colleagues, filled from backend
 * requests and from the opponent picked on the opponents page. Both add methods turn away null and
 * an id their list already has, so the first object stored for an id stays. The fetching methods
 * report failures to ErrorHandler under a duel error code.
 */
#include "app/duel/DuelCache.h"

#include <algorithm>

#include "app/duel/ChallengeRequests.h"
#include "app/duel/DuelChallengePages.h"
#include "app/duel/DuelManager.h"
#include "app/duel/ErrorHandler.h"
#include "app/shell/config/PraximConfig.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {
namespace {

bool Knows(const std::vector<std::shared_ptr<QuizPlayer>>& players, int id) {
    return std::ranges::any_of(players, [id](const auto& player) { return player && player->UserId == id; });
}

}  // namespace

void DuelCache::Describe(TypeBuilder<DuelCache>& type) {
    type.Base<ObservableBehaviour>().Field("BaseUrl", &DuelCache::BaseUrl).Field("TraceLevel", &DuelCache::TraceLevel);
}

void DuelCache::OnStart() {
    // The page may be absent, and then no selection is listened for.
    if (const auto page = DuelManager::Instance().DuelOpponentsPage()) {
        page->onOpponentSelected.AddListener(
            {this, [this](std::shared_ptr<QuizPlayer> player) { AddColleague(player); }});
    }
}

void DuelCache::AddBot(std::shared_ptr<QuizPlayer> player) {
    if (!player || Knows(bots, player->UserId)) return;
    // Set only after the duplicate check, so a refused player is left unchanged. The object is
    // shared, so other holders see the flag too.
    player->IsBot = true;
    bots.push_back(std::move(player));
}

void DuelCache::AddColleague(std::shared_ptr<QuizPlayer> player) {
    if (!player || Knows(colleagues, player->UserId)) return;
    player->IsBot = false;
    colleagues.push_back(std::move(player));
}

bool DuelCache::HasPlayer(int id) const {
    return Knows(colleagues, id);
}

// Looks through colleagues alone. The result is the cached object itself, not a copy, so changes
// to it show everywhere.
std::shared_ptr<QuizPlayer> DuelCache::GetPlayer(int id) const {
    if (id == 0) return nullptr;
    const auto found = std::ranges::find_if(colleagues, [id](const auto& player) { return player->UserId == id; });
    return found == colleagues.end() ? nullptr : *found;
}

bool DuelCache::HasActiveBattle(int userId) const {
    // No summary yet means no active battle. Every state except History counts as active.
    return Summary && std::ranges::any_of(Summary->Pairings, [userId](const std::shared_ptr<DuelPairing>& pairing) {
               return pairing && pairing->OpponentId == userId && pairing->State != DuelPairing::States::History;
           });
}

// Needs a player that is not null, because the log reads it before AddBot checks.
void DuelCache::AddLogged(std::shared_ptr<QuizPlayer> player) {
    if (Allow(TraceLevel, DebugLevel::Info)) {
        Logger::Info("Adding bot " + std::to_string(player->UserId) + "\n" + player->DisplayName());
    }
    AddBot(std::move(player));
}

Promise DuelCache::CacheBots() {
    if (!PraximConfig::HasFeature(Feature::Duel)) return Promise::Resolved();
    return GetBotsRequest::Run(DebugLevel::Info)
        .Then(this,
              [this](const std::vector<QuizPlayer>& found) {
                  // Each bot is copied into an object of its own, as the cache keeps it after the
                  // answer is gone.
                  for (const auto& bot : found) AddLogged(std::make_shared<QuizPlayer>(bot));
              })
        .Catch(this, [](const Error& error) { ErrorHandler::Handle(Codes::btl_006, error); });
}

Promise DuelCache::CacheBot(int id) {
    if (id == 0 || HasPlayer(id)) return Promise::Resolved();
    return GetBotRequest::Run(id, DebugLevel::Info)
        .Then(this, [this](const QuizPlayer& bot) { AddLogged(std::make_shared<QuizPlayer>(bot)); })
        .Catch(this, [](const Error& error) { ErrorHandler::Handle(Codes::btl_006, error); });
}

Promise DuelCache::CacheColleague(int id) {
    // Two calls made before the first answer arrives both send, and AddColleague then keeps only
    // the first player.
    if (HasPlayer(id)) return Promise::Resolved();
    return GetUserSubsetRequest::Run(id, DebugLevel::Off)
        .Then(this, [this](const QuizPlayer& player) { AddColleague(std::make_shared<QuizPlayer>(player)); })
        .Catch(this, [](const Error& error) { ErrorHandler::Handle(Codes::btl_007, error); });
}

}  // namespace Praxim
