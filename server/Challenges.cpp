/*
 * Serves the duels between players, from random or direct challenges to their results, ranks and
 * the user and bot lists around them. The issuer's answers are stored with a new duel, the
 * recipient's arrive later and resolve it, and both sides then get reward rows from which ranks
 * are computed. All state lives in the database tables duels, duel_rewards, duel_pickers and
 * duel_seeds, so the route functions at the end keep nothing between calls. The recipient's
 * rewards count at once, while an account that issued a duel has to claim and confirm its own.
 * AddChallenges stores the sample duels first and then registers the routes.
 */
#include "server/Challenges.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/Text.h"

namespace Praxim::Server {
namespace {

// A duel rank is a place on a ladder of star steps: rank 1 with no stars is the top, rank 100 with four the bottom.
// A player's place is the starting place less every rank change that the player has been handed; see docs/backend.md.
constexpr int StarsPerRank = 5;
// Place 5, not 0, because ranks start at 1: a place divided by five is the rank and the remainder
// the stars.
constexpr int TopPlace = 1 * StarsPerRank;
// 100 * 5 + 5 - 1 = 504, which reads back as rank 504 / 5 = 100 with 504 % 5 = 4 stars.
constexpr int BottomPlace = 100 * StarsPerRank + StarsPerRank - 1;
// Place 125, rank 25 with no stars. Places are computed on each request and not stored, so another
// value here moves every player who is not held at an end of the ladder.
constexpr int StartingPlace = 25 * StarsPerRank;
// Victories in a row, the one just won included, from which on each further victory earns the
// extra step.
constexpr int StreakForBonus = 3;
/// Random duels that find none in the pool before a bot issues one.
constexpr int MissesBeforeBotChallenge = 3;

// The numbers go to the client as they are in the "state" of a pairing, so existing values must
// keep their meaning.
enum class PairingState { History = 0, Sent = 1, Received = 2 };
// Sent to the client as the "result" of a record, so these numbers are fixed too. The outcome is
// relative to one side: the same duel is a Victory for one player and a Loss for the other.
enum class Outcome { Created = 0, Victory = 1, Loss = 2, Draw = 3 };

/// A player of a duel: an account or a bot.
struct Side {
    std::int64_t Id = 0;
    // Part of the identity: account 3 and bot 3 are different players, so queries for a player's
    // duels or rewards must compare this flag along with the id.
    bool Bot = false;
    bool operator==(const Side&) const = default;
    // Orders by id and then accounts before bots, which lets a Side be the key of the set in
    // GetSummary and the map in ClaimIssuerResults.
    auto operator<=>(const Side&) const = default;
};

/// A query value that must be a whole number.
std::int64_t NumberParameter(const Call& call, const char* name) {
    const auto value = ParseNumber(call.Http.Parameter(name));
    if (!value) throw Refusal(400, std::string("The parameter ") + name + " must be a number");
    return *value;
}

// Reads an id from the end of a path or from a comma-separated list. Zero and negative numbers are
// refused along with text that is no number.
std::int64_t NumberSegment(const std::string& segment) {
    const auto value = ParseNumber(segment);
    if (!value || *value <= 0) throw Refusal(400, "The id must be a positive number");
    return *value;
}

/// Refuses a request that speaks for someone other than the caller, or of another product or schedule.
Row CallerNamed(const Call& call, const char* userParameter) {
    const auto caller = call.Caller();
    if (NumberParameter(call, userParameter) != caller.Number("id")) throw Refusal(403, "Not your duels");
    return caller;
}

void CheckProduct(const Call& call, const char* productParameter = "product") {
    if (NumberParameter(call, productParameter) != call.Home.Product.Id) throw Refusal(404, "No such product");
    if (NumberParameter(call, "scheduleId") != call.Home.Product.ScheduleId) throw Refusal(404, "No such schedule");
}

const Site::Bot* BotWithId(const Site& site, std::int64_t id) {
    const auto found = std::ranges::find(site.Bots, id, &Site::Bot::Id);
    return found == site.Bots.end() ? nullptr : &*found;
}

// Null both for an unknown token and for a scenario that does not support battles, so callers need
// only one check to refuse either.
const Scenario* BattleScenario(Site& site, const std::string& token) {
    const auto& scenarios = site.Module.Scenarios();
    const auto found = std::ranges::find(scenarios, token, &Scenario::Token);
    return found == scenarios.end() || !found->SupportsBattle ? nullptr : &*found;
}

// Ranks

int PlaceOf(Database& data, Side side) {
    // TOTAL gives 0.0 where SUM would give NULL, so a player without rewards stands at the
    // starting place. Only settled rows count, which is why an issuer's rank stays put until the
    // claim is confirmed.
    const auto row =
        data.Find("SELECT TOTAL(amount) AS sum FROM duel_rewards WHERE user_id = ? AND is_bot = ? AND settled",
                  {side.Id, std::int64_t{side.Bot}});
    // A positive amount lowers the place and so improves the rank: a settled victory worth 2 gives
    // 125 - 2 = 123, rank 24 with 3 stars. The clamp shapes only the answer. The stored sum may
    // run past either end, and later changes are counted from that sum.
    return std::clamp(StartingPlace - static_cast<int>(std::stod(row->Text("sum"))), TopPlace, BottomPlace);
}

Json RankOf(Database& data, Side side) {
    const int place = PlaceOf(data, side);
    return {{"rank", place / StarsPerRank}, {"stars", place % StarsPerRank}};
}

// Players

Json Player(Site& site, const Row& user, const Row& viewer) {
    // An anonymous account still sees its own name. Others get placeholders and no picture, but
    // the id, level and rank remain, so that duels can still be matched to the player.
    const bool hidden = user.Number("anonymous") && user.Number("id") != viewer.Number("id");
    Json player{{"id", user.Number("id")},
                {"is_bot", false},
                {"anonymous", static_cast<bool>(user.Number("anonymous"))},
                {"level", user.Number("level")},
                {"username", hidden ? "Anonymous" : user.Text("username")},
                {"first_name", hidden ? "Anonymous" : user.Text("first_name")},
                {"last_name", hidden ? "" : user.Text("last_name")},
                {"picture_link", hidden ? Json() : AvatarAddress(site, user.Number("avatar_id"))}};
    // The rank and stars are computed from the rewards with one query for each player, so a long
    // list of players costs as many queries.
    player.update(RankOf(site.Data, {user.Number("id"), false}));
    return player;
}

Json BotPlayer(Site& site, const Site::Bot& bot) {
    Json player{{"id", bot.Id},
                {"is_bot", true},
                {"anonymous", false},
                {"level", 1},
                {"username", bot.Username},
                {"first_name", bot.FirstName},
                {"last_name", bot.LastName},
                {"picture_link", AvatarAddress(site, bot.AvatarId)}};
    // The flag must be true here, or the bot would show the rank of the account with the same id.
    player.update(RankOf(site.Data, {bot.Id, true}));
    return player;
}

std::optional<Row> Account(Database& data, std::int64_t id) {
    return data.Find("SELECT * FROM users WHERE id = ?", {id});
}

// Records

struct Duel {
    // The issuer's questions must be valid JSON, as every duel is created with them. Recipient
    // questions are missing until the duel is resolved and become an empty list, so that callers
    // can loop over both without a check. A duel in the pool is expected to read as recipient id
    // 0, which InPairing tests.
    explicit Duel(const Row& row)
        : Id(row.Number("id")),
          Issuer{row.Number("issuer_id"), row.Number("issuer_bot") != 0},
          Recipient{row.Number("recipient_id"), row.Number("recipient_bot") != 0},
          Scenario(row.Text("scenario")),
          IssuerQuestions(Json::parse(row.Text("issuer_questions"))),
          RecipientQuestions(row.Text("recipient_questions").empty() ? Json::array()
                                                                     : Json::parse(row.Text("recipient_questions"))),
          ResolvedAt(row.Text("resolved_at")),
          Resolved(!ResolvedAt.empty()) {}

    bool Has(Side side) const { return side == Issuer || side == Recipient; }
    // Any side that is not the issuer is taken for the recipient, so pass only a player of this
    // duel.
    Side OpponentOf(Side side) const { return side == Issuer ? Recipient : Issuer; }

    // Adds up the amounts of all score items; type and duration do not count. Items of 100, 0 and
    // 100 make 200, and an empty list makes 0.
    static int Score(const Json& questions) {
        int sum = 0;
        for (const auto& question : questions) {
            for (const auto& item : question.at("score_items")) sum += item.at("amount").get<int>();
        }
        return sum;
    }

    // Like OpponentOf, treats every side but the issuer as the recipient. With 300 points for the
    // issuer and 200 for the recipient, the issuer gets Victory and the recipient Loss. An open
    // duel is Created for both, whatever the issuer has scored.
    Outcome OutcomeFor(Side side) const {
        if (!Resolved) return Outcome::Created;
        const int own = Score(side == Issuer ? IssuerQuestions : RecipientQuestions);
        const int other = Score(side == Issuer ? RecipientQuestions : IssuerQuestions);
        return own > other ? Outcome::Victory : own < other ? Outcome::Loss : Outcome::Draw;
    }

    std::int64_t Id;
    Side Issuer, Recipient;
    std::string Scenario;
    Json IssuerQuestions, RecipientQuestions;
    // Must stay declared before Resolved: members are initialised in the order of declaration, and
    // Resolved is derived from this one.
    std::string ResolvedAt;
    bool Resolved;
};

std::optional<Duel> DuelWithId(Database& data, std::int64_t id) {
    const auto row = data.Find("SELECT * FROM duels WHERE id = ?", {id});
    return row ? std::optional<Duel>(*row) : std::nullopt;
}

/// Every duel of a player, oldest first.
std::vector<Duel> DuelsOf(Database& data, Side side) {
    std::vector<Duel> duels;
    // The numbered parameters let the id and the bot flag be bound once and used for both sides.
    // Duels still in the pool are included for their issuer, so callers that look at opponents
    // filter with InPairing. Pairing relies on the order by id.
    for (const auto& row : data.Query(R"(SELECT * FROM duels WHERE (issuer_id = ?1 AND issuer_bot = ?2)
                                            OR (recipient_id = ?1 AND recipient_bot = ?2) ORDER BY id)",
                                      {side.Id, std::int64_t{side.Bot}})) {
        duels.emplace_back(row);
    }
    return duels;
}

Json RecordFor(const Site& site, const Duel& duel, Side viewer) {
    // Both players' answers go out in one list, the issuer's first; the player_id in each question
    // tells whose it is. An open duel yields the issuer's alone.
    auto questions = duel.IssuerQuestions;
    for (const auto& question : duel.RecipientQuestions) questions.push_back(question);
    return {{"id", duel.Id},
            {"issuer_id", duel.Issuer.Id},
            {"is_issuer_bot", duel.Issuer.Bot},
            {"recipient_id", duel.Recipient.Id},
            {"is_recipient_bot", duel.Recipient.Bot},
            {"schedule_id", std::to_string(site.Product.ScheduleId)},
            {"product", std::to_string(site.Product.Id)},
            {"scenario", duel.Scenario},
            {"questions", questions},
            {"result", static_cast<int>(duel.OutcomeFor(viewer))}};
}

/// The questions that a player sends: every one is the player's own, and shown by the duel's scenario.
Json CheckedQuestions(Site& site, const Json& questions, std::int64_t playerId, const std::string& token) {
    if (!questions.is_array()) throw Refusal(400, "The questions must be a list");
    const auto* scenario = BattleScenario(site, token);
    if (!scenario) throw Refusal(422, "That scenario is no duel subject");
    const std::set<std::string> elements(scenario->Elements.begin(), scenario->Elements.end());
    // The list is rebuilt from the known fields instead of stored as it came, so extra fields are
    // dropped. A missing field or a wrong type throws while it is read, which the route answers
    // with 400.
    auto checked = Json::array();
    for (const auto& question : questions) {
        if (question.at("player_id").get<std::int64_t>() != playerId) throw Refusal(403, "Not your answers");
        const std::string resource = question.at("resource_id");
        if (!elements.contains(resource)) throw Refusal(422, "No such question in the scenario: " + resource);
        auto items = Json::array();
        for (const auto& item : question.at("score_items")) {
            items.push_back({{"amount", item.at("amount").get<int>()},
                             {"type", item.at("type").get<std::string>()},
                             {"duration", item.at("duration").get<double>()}});
        }
        checked.push_back({{"player_id", playerId}, {"resource_id", resource}, {"score_items", items}});
    }
    return checked;
}

// Rank changes

int WinStreak(Database& data, Side side) {
    int streak = 0;
    auto duels = DuelsOf(data, side);
    // Open duels have to go first: their outcome is Created, which would end the count below.
    std::erase_if(duels, [](const Duel& duel) { return !duel.Resolved; });
    // Duels may be resolved in another order than they were created, so the id order is not
    // enough. The timestamps written by Resolve have a fixed width and sort correctly as text, and
    // the stable sort leaves equal ones in id order.
    std::ranges::stable_sort(duels, {}, &Duel::ResolvedAt);
    // Walks back from the newest result to the first that is no victory; a draw ends the streak as
    // well. Victory, Loss, Victory, Victory gives 2.
    for (auto duel = duels.rbegin(); duel != duels.rend() && duel->OutcomeFor(side) == Outcome::Victory; ++duel) {
        ++streak;
    }
    return streak;
}

/// Hands both players their rank changes of a duel just resolved. The recipient's count at once, as its answer
/// brings them; the issuer's once claimed.
void Reward(Database& data, const Duel& duel) {
    // The duel passed in must be the resolved one, reloaded after the update: from an older copy
    // both outcomes would be Created and no row would be written.
    for (const Side side : {duel.Issuer, duel.Recipient}) {
        const auto outcome = duel.OutcomeFor(side);
        const char* result = outcome == Outcome::Victory ? "Victory" : outcome == Outcome::Loss ? "Defeat" : "Draw";
        struct Change {
            const char* Type;
            int Amount;
            const char* Title;
        };
        std::vector<Change> changes;
        if (outcome == Outcome::Victory) changes.push_back({"victory", 2, "Victory"});
        // The duel just won is already stored as resolved, so it counts itself. The third victory
        // in a row gives 2 + 1 = 3 steps, from place 125 to 122, which is rank 24 with 2 stars.
        // The fourth earns the bonus again.
        if (outcome == Outcome::Victory && WinStreak(data, side) >= StreakForBonus) {
            changes.push_back({"win_streak", 1, "Winning streak"});
        }
        if (outcome == Outcome::Loss) changes.push_back({"defeat", -1, "Defeat"});
        // A draw changes no rank but still gets a row, as the issuer's claim finds duels only
        // through their rewards.
        if (outcome == Outcome::Draw) changes.push_back({"draw", 0, "Draw"});
        // Bots claim nothing: theirs count at once.
        const bool settled = side == duel.Recipient || side.Bot;
        for (const auto& [type, amount, title] : changes) {
            data.Query(R"(INSERT INTO duel_rewards (duel_id, user_id, is_bot, result, type, amount, title, settled)
                          VALUES (?, ?, ?, ?, ?, ?, ?, ?))",
                       {duel.Id, side.Id, std::int64_t{side.Bot}, std::string(result), std::string(type),
                        std::int64_t{amount}, std::string(title), std::int64_t{settled}});
        }
    }
}

// Lists settled and unsettled changes alike, in the order Reward wrote them, so a victory comes
// before its streak bonus.
Json ModifiersOf(Database& data, std::int64_t duelId, Side side) {
    auto modifiers = Json::array();
    for (const auto& row : data.Query("SELECT * FROM duel_rewards WHERE duel_id = ? AND user_id = ? AND is_bot = ? "
                                      "ORDER BY id",
                                      {duelId, side.Id, std::int64_t{side.Bot}})) {
        modifiers.push_back(
            {{"type", row.Text("type")}, {"amount", row.Number("amount")}, {"title", row.Text("title")}});
    }
    return modifiers;
}

// Call this inside a transaction and only for an existing duel that is still open. The WHERE
// clause protects stored answers, but Reward runs in any case. The update has to come first,
// because Reward compares the stored scores and WinStreak looks for the new resolved_at.
void Resolve(Database& data, std::int64_t duelId, const Json& questions) {
    data.Query(R"(UPDATE duels SET recipient_questions = ?, resolved_at = strftime('%Y-%m-%dT%H:%M:%fZ')
                  WHERE id = ? AND resolved_at IS NULL)",
               {questions.dump(), duelId});
    Reward(data, *DuelWithId(data, duelId));
}

// Bots

/// The same made-up game for the same duel, so that a bot's scores can be told in advance.
Json BotQuestions(const Scenario& scenario, const Site::Bot& bot, std::int64_t duelId) {
    auto questions = Json::array();
    // The seed depends only on the duel and the bot. The cast keeps the low 32 bits, and the
    // unsigned arithmetic below wraps around by definition.
    std::uint32_t state = static_cast<std::uint32_t>(duelId * 7919 + bot.Id);
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        // Drops the low eight bits, which repeat after short periods in a generator of this kind,
        // and gives a number from 0 to 99.
        return (state >> 8) % 100;
    };
    for (const auto& element : scenario.Elements) {
        // With an accuracy of 70 the draws 0 to 69 are right and 70 to 99 wrong. Each element
        // takes exactly two draws, this one first; adding or swapping a draw changes the games of
        // all bots.
        const bool right = static_cast<int>(next()) < bot.Accuracy;
        // From 2 seconds for a draw of 0 up to 2 + 99 / 20.0 = 6.95 seconds.
        const double seconds = 2 + next() / 20.0;
        questions.push_back(
            {{"player_id", bot.Id},
             {"resource_id", element},
             {"score_items", Json::array({{{"amount", right ? 100 : 0}, {"type", "Normal"}, {"duration", seconds}}})}});
    }
    return questions;
}

const Site::Bot& SomeBot(const Site& site, std::int64_t seed) {
    if (site.Bots.empty()) throw Refusal(503, "There are no bots");
    // The seed picks by remainder: with three bots, seed 7 gives index 1. Callers pass sums of
    // ids, which are not negative.
    return site.Bots[static_cast<std::size_t>(seed) % site.Bots.size()];
}

const Scenario& SomeBattleScenario(Site& site, std::int64_t seed) {
    std::vector<const Scenario*> battles;
    for (const auto& scenario : site.Module.Scenarios()) {
        // A scenario without elements is left out, since the bot's game would have no questions to
        // play against.
        if (scenario.SupportsBattle && !scenario.Elements.empty()) battles.push_back(&scenario);
    }
    if (battles.empty()) throw Refusal(503, "No scenario can be played in a duel");
    return *battles[static_cast<std::size_t>(seed) % battles.size()];
}

// Pairings

Json Pairing(Database& data, Side viewer, Side opponent, const std::vector<Duel>& duels) {
    int victories = 0, defeats = 0, draws = 0;
    auto state = PairingState::History;
    std::int64_t latest = 0, latestResolved = 0;
    // Expects the duels oldest first, as DuelsOf returns them: the ids and the state are
    // overwritten on each pass, so the newest matching duel wins. The state remains History unless
    // one of them is still open.
    for (const auto& duel : duels) {
        if (duel.OpponentOf(viewer) != opponent) continue;
        latest = duel.Id;
        switch (duel.OutcomeFor(viewer)) {
            case Outcome::Victory: ++victories; break;
            case Outcome::Loss: ++defeats; break;
            case Outcome::Draw: ++draws; break;
            case Outcome::Created: state = duel.Issuer == viewer ? PairingState::Sent : PairingState::Received; break;
        }
        if (duel.Resolved) latestResolved = duel.Id;
    }
    return {{"record_id", latest},
            {"rank_modifiers", latestResolved ? ModifiersOf(data, latestResolved, viewer) : Json::array()},
            {"defeats", defeats},
            {"draws", draws},
            {"opponent_id", opponent.Id},
            {"is_opponent_bot", opponent.Bot},
            {"state", static_cast<int>(state)},
            {"victories", victories}};
}

struct Standing {
    int Count = 0, Victories = 0, Defeats = 0;
};

Standing StandingOf(const std::vector<Duel>& duels, Side side) {
    Standing standing;
    for (const auto& duel : duels) {
        const auto outcome = duel.OutcomeFor(side);
        if (outcome == Outcome::Created) continue;
        // Draws raise only this count. One victory, one draw and one open duel make Count 2,
        // Victories 1 and Defeats 0.
        ++standing.Count;
        standing.Victories += outcome == Outcome::Victory;
        standing.Defeats += outcome == Outcome::Loss;
    }
    return standing;
}

// The list passed in feeds only the counts. Rank and streak are read from the database again, so a
// change must be stored before this is called.
Json Stats(Database& data, Side side, const std::vector<Duel>& duels) {
    const auto standing = StandingOf(duels, side);
    auto stats = RankOf(data, side);
    stats.update({{"count", standing.Count},
                  {"victory_count", standing.Victories},
                  {"defeats_count", standing.Defeats},
                  {"win_streak", WinStreak(data, side)}});
    return stats;
}

/// A duel in the pool has no recipient yet and belongs to no pairing.
bool InPairing(const Duel& duel) {
    return duel.Recipient.Id != 0;
}

// Routes

Json GetSummary(const Call& call) {
    const auto caller = CallerNamed(call, "userId");
    CheckProduct(call);
    const Side viewer{caller.Number("id"), false};
    auto duels = DuelsOf(call.Home.Data, viewer);
    // Without this, the missing recipient of a pool duel would appear as an opponent with id 0.
    std::erase_if(duels, [](const Duel& duel) { return !InPairing(duel); });
    std::set<Side> opponents;
    for (const auto& duel : duels) opponents.insert(duel.OpponentOf(viewer));
    auto summary = Stats(call.Home.Data, viewer, duels);
    summary["pairings"] = Json::array();
    for (const auto& opponent : opponents) {
        summary["pairings"].push_back(Pairing(call.Home.Data, viewer, opponent, duels));
    }
    return summary;
}

/// The key that a client gives a duel it keeps until the backend has it; none when it sends none.
std::optional<std::string> CreationKey(const Json& body) {
    const auto found = body.find("key");
    // An explicit null is the same as no key. Any other value that is no string, or an empty
    // string, is refused instead of ignored.
    if (found == body.end() || found->is_null()) return std::nullopt;
    constexpr std::size_t MostLetters = 64;
    const auto isKeyLetter = [](char letter) {
        return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'z') ||
               (letter >= 'A' && letter <= 'Z') || letter == '-';
    };
    if (!found->is_string() || found->get<std::string>().empty() || found->get<std::string>().size() > MostLetters ||
        !std::ranges::all_of(found->get<std::string>(), isKeyLetter)) {
        throw Refusal(400, "The key must be up to 64 letters, digits or dashes");
    }
    return found->get<std::string>();
}

Json CreateRecord(const Call& call) {
    auto& site = call.Home;
    const auto caller = call.Caller();
    const auto body = call.Body();
    const std::int64_t issuer = body.at("issuer_id");
    if (issuer != caller.Number("id")) throw Refusal(403, "Not your duel");
    if (body.at("product").get<std::int64_t>() != site.Product.Id) throw Refusal(404, "No such product");
    if (body.at("schedule_id").get<std::int64_t>() != site.Product.ScheduleId) throw Refusal(404, "No such schedule");
    const std::string scenario = body.at("scenario");
    // Refuses an unknown scenario as well, which is why the result of BattleScenario can be used
    // without a check in the transaction below.
    const auto questions = CheckedQuestions(site, body.at("questions"), issuer, scenario);
    // Null stands for a random opponent and becomes 0, which the insert turns back into NULL. The
    // field itself must be present.
    std::int64_t recipient = body.at("recipient_id").is_null() ? 0 : body.at("recipient_id").get<std::int64_t>();
    if (recipient != 0 && (recipient == issuer || !Account(site.Data, recipient))) {
        throw Refusal(422, "No such opponent");
    }

    // A creation sent again after its answer was lost names the key of the first, and finds its duel. One sent
    // without a key is a new duel every time, however much it looks like another.
    const auto key = CreationKey(body);
    // Has to come before the check for an open duel: a creation sent again would otherwise meet
    // its own first duel and be refused with 409.
    if (key) {
        const auto again = site.Data.Find(
            "SELECT id FROM duels WHERE issuer_id = ? AND issuer_bot = 0 AND creation_key = ?", {issuer, *key});
        if (again) return {{"id", again->Number("id")}};
    }

    if (recipient != 0) {
        // Looks in both directions, so two accounts cannot challenge each other at the same time.
        // Duels with bots do not count.
        const auto open = site.Data.Find(R"(SELECT id FROM duels WHERE resolved_at IS NULL AND recipient_bot = 0
                                              AND issuer_bot = 0 AND ((issuer_id = ?1 AND recipient_id = ?2)
                                                                      OR (issuer_id = ?2 AND recipient_id = ?1)))",
                                         {issuer, recipient});
        if (open) throw Refusal(409, "There is an open duel between the two already");
    }

    std::int64_t id = 0;
    site.Data.Transaction([&] {
        const auto picker = site.Data.Find("SELECT * FROM duel_pickers WHERE user_id = ?", {issuer});
        // The offer is set by a pick in PickChallenge that found nothing. It applies only to a
        // duel without a named opponent and is used up by the first one.
        const bool versusBot = recipient == 0 && picker && picker->Number("bot_offered");
        id = site.Data
                 .Find(R"(INSERT INTO duels (issuer_id, recipient_id, scenario, issuer_questions, creation_key)
                              VALUES (?, NULLIF(?, 0), ?, ?, NULLIF(?, '')) RETURNING id)",
                       {issuer, recipient, scenario, questions.dump(), key.value_or("")})
                 ->Number("id");
        if (!versusBot) return;
        // A random duel that found nobody is answered by a bot at once.
        site.Data.Query("UPDATE duel_pickers SET bot_offered = 0 WHERE user_id = ?", {issuer});
        const auto& bot = SomeBot(site, id);
        // The bot must be stored as the recipient before Resolve, which reloads the duel and hands
        // the rewards to the sides it finds there.
        site.Data.Query("UPDATE duels SET recipient_id = ?, recipient_bot = 1 WHERE id = ?",
                        {std::int64_t{bot.Id}, id});
        Resolve(site.Data, id, BotQuestions(*BattleScenario(site, scenario), bot, id));
    });
    return {{"id", id}};
}

Json GetRecords(const Call& call) {
    const auto caller = CallerNamed(call, "playerId");
    CheckProduct(call);
    const std::int64_t opponentId = NumberParameter(call, "opponentId");
    const Side viewer{caller.Number("id"), false};
    auto records = Json::array();
    for (const auto& duel : DuelsOf(call.Home.Data, viewer)) {
        if (InPairing(duel) && duel.OpponentOf(viewer).Id == opponentId) {
            records.push_back(RecordFor(call.Home, duel, viewer));
        }
    }
    return records;
}

Json GetRecord(const Call& call) {
    const auto caller = call.Caller();
    const auto duel = DuelWithId(call.Home.Data, NumberSegment(call.Http.Rest));
    const Side viewer{caller.Number("id"), false};
    // An unknown id answers 404 and a duel of others 403. The issuer may read a duel that is still
    // in the pool.
    if (!duel) throw Refusal(404, "No such duel");
    if (!duel->Has(viewer)) throw Refusal(403, "Not your duel");
    return RecordFor(call.Home, *duel, viewer);
}

Json PickChallenge(const Call& call) {
    auto& site = call.Home;
    const auto caller = CallerNamed(call, "userId");
    CheckProduct(call);
    const std::int64_t user = caller.Number("id");
    std::optional<Duel> found;
    // Search and claim belong in one transaction, as another player could otherwise take the same
    // pool duel between the two steps.
    site.Data.Transaction([&] {
        // A pick asked again after its answer was lost gets the same duel.
        auto row = site.Data.Find(R"(SELECT * FROM duels WHERE recipient_id = ? AND recipient_bot = 0 AND picked
                                        AND resolved_at IS NULL ORDER BY id)",
                                  {user});
        if (!row) {
            // Takes the oldest waiting duel, never one of the player's own. Setting the recipient
            // removes it from the pool, and the picked mark lets the query above find it again
            // until it is resolved.
            row = site.Data.Find(R"(SELECT * FROM duels WHERE recipient_id IS NULL AND issuer_id != ? AND issuer_bot = 0
                                      AND resolved_at IS NULL ORDER BY id)",
                                 {user});
            if (row)
                site.Data.Query("UPDATE duels SET recipient_id = ?, picked = 1 WHERE id = ?",
                                {user, row->Number("id")});
        }
        if (row) {
            // Finding a duel clears the count of misses and withdraws the offer of a bot.
            site.Data.Query("INSERT OR REPLACE INTO duel_pickers VALUES (?, 0, 0)", {user});
            // Read again because the row in hand may date from before the claim and would then
            // lack its recipient.
            found.emplace(*site.Data.Find("SELECT * FROM duels WHERE id = ?", {row->Number("id")}));
            return;
        }
        const auto picker = site.Data.Find("SELECT misses FROM duel_pickers WHERE user_id = ?", {user});
        const auto misses = (picker ? picker->Number("misses") : 0) + 1;
        // The first two misses are stored as 1 and 2 with a bot offered for the player's own next
        // random duel. The third makes 3, which is no longer below the limit, so a bot issues a
        // duel right away.
        if (misses < MissesBeforeBotChallenge) {
            site.Data.Query("INSERT OR REPLACE INTO duel_pickers VALUES (?, ?, 1)", {user, misses});
            return;
        }
        // Nobody has left a duel for a while: a bot issues one.
        site.Data.Query("INSERT OR REPLACE INTO duel_pickers VALUES (?, 0, 0)", {user});
        // The bot's game goes into the insert, before the row has an id, so the next id is
        // estimated; on an empty table it is 1. It serves only as a seed, and the real id comes
        // from RETURNING.
        const auto next = site.Data.Find("SELECT COALESCE(MAX(id), 0) + 1 AS id FROM duels")->Number("id");
        const auto& bot = SomeBot(site, next + user);
        const auto& scenario = SomeBattleScenario(site, next);
        const auto id =
            site.Data
                .Find(R"(INSERT INTO duels (issuer_id, issuer_bot, recipient_id, scenario,
                                                             issuer_questions, picked)
                                          VALUES (?, 1, ?, ?, ?, 1) RETURNING id)",
                      {std::int64_t{bot.Id}, user, scenario.Token, BotQuestions(scenario, bot, next).dump()})
                ->Number("id");
        found.emplace(*site.Data.Find("SELECT * FROM duels WHERE id = ?", {id}));
    });
    // Finding nobody is a normal answer with the usual status, not a refusal.
    if (!found) return {{"success", false}, {"record", nullptr}};
    return {{"success", true}, {"record", RecordFor(site, *found, {user, false})}};
}

Json ResolveRecord(const Call& call) {
    auto& site = call.Home;
    const auto caller = CallerNamed(call, "recipientId");
    if (NumberParameter(call, "scheduleId") != site.Product.ScheduleId) throw Refusal(404, "No such schedule");
    const auto id = NumberParameter(call, "recordId");
    const Side viewer{caller.Number("id"), false};
    auto duel = DuelWithId(site.Data, id);
    if (!duel) throw Refusal(404, "No such duel");
    if (duel->Recipient != viewer) throw Refusal(403, "Only the recipient resolves a duel");
    // The answers are checked against the scenario stored with the duel, not one named by the
    // request. This happens for a repeated resolve too, though its answers are then discarded.
    const auto questions = CheckedQuestions(site, call.Body().at("questions"), viewer.Id, duel->Scenario);
    // A resolve sent again counts once, and answers as the first did.
    if (!duel->Resolved) site.Data.Transaction([&] { Resolve(site.Data, id, questions); });
    // The copy loaded above still shows the duel as open.
    duel = DuelWithId(site.Data, id);

    auto duels = DuelsOf(site.Data, viewer);
    std::erase_if(duels, [](const Duel& each) { return !InPairing(each); });
    // The recipient's rewards are settled as they are written, so the rank here already includes
    // this duel.
    auto changes = Stats(site.Data, viewer, duels);
    changes["pairing"] = Pairing(site.Data, viewer, duel->Issuer, duels);
    changes["rank_modifiers"] = ModifiersOf(site.Data, id, viewer);
    return changes;
}

/// Answers the issuer's rank changes that have not been confirmed, and confirms those named in "confirm": a claim
/// whose answer was lost answers the same again.
Json ClaimIssuerResults(const Call& call) {
    auto& site = call.Home;
    const auto caller = CallerNamed(call, "userId");
    CheckProduct(call);
    const std::int64_t user = caller.Number("id");
    if (const auto confirmed = call.Http.Parameter("confirm"); !confirmed.empty()) {
        std::vector<std::int64_t> ids;
        // All ids are parsed before anything is written, so one malformed id refuses the whole
        // request without confirming the others.
        for (const auto& id : Split(confirmed, ',')) ids.push_back(NumberSegment(id));
        site.Data.Transaction([&] {
            for (const auto id : ids) {
                // Settling is what moves the rank, as PlaceOf skips unsettled rows. The user in
                // the condition limits a claim to the caller's own rewards, and repeating it
                // changes nothing.
                site.Data.Query("UPDATE duel_rewards SET settled = 1 WHERE duel_id = ? AND user_id = ? AND is_bot = 0",
                                {id, user});
            }
        });
    }
    std::map<Side, Json> byOpponent;
    std::map<std::int64_t, std::size_t> records;
    // A victory with a streak bonus has two rows, and the grouping makes them one record; the
    // result is the same in both. No test for the issuer is needed, since Reward writes the
    // recipient's rows as settled.
    for (const auto& row : site.Data.Query(R"(SELECT duel_id, result FROM duel_rewards
                                                WHERE user_id = ? AND is_bot = 0 AND NOT settled
                                                GROUP BY duel_id ORDER BY duel_id)",
                                           {user})) {
        const auto duel = *DuelWithId(site.Data, row.Number("duel_id"));
        const auto opponent = duel.OpponentOf({user, false});
        auto& entry = byOpponent[opponent];
        // The map creates a null value for an opponent met for the first time, which is then given
        // its empty list of records.
        if (entry.is_null()) {
            entry = {{"opponent_id", opponent.Id}, {"is_opponent_bot", opponent.Bot}, {"records", Json::array()}};
        }
        entry["records"].push_back({{"id", duel.Id},
                                    {"result", row.Text("result")},
                                    {"rewards", ModifiersOf(site.Data, duel.Id, {user, false})}});
    }
    auto claimed = Json::array();
    for (auto& [opponent, entry] : byOpponent) claimed.push_back(std::move(entry));
    return claimed;
}

// Both ends are allowed: with a limit of 100, the values 1 and 100 pass, while 0 and 101 are
// refused.
std::int64_t PageParameter(const Call& call, const char* name, std::int64_t most) {
    const auto value = NumberParameter(call, name);
    if (value < 1 || value > most) throw Refusal(400, std::string("The parameter ") + name + " is out of range");
    return value;
}

void CheckCompany(const Call& call) {
    if (NumberParameter(call, "companyId") != call.Home.Company.Id) throw Refusal(403, "Not your company");
}

Json Players(const Call& call, const std::vector<Row>& users) {
    const auto viewer = call.Caller();
    auto players = Json::array();
    for (const auto& user : users) players.push_back(Player(call.Home, user, viewer));
    return players;
}

Json GetColleagues(const Call& call) {
    const auto caller = CallerNamed(call, "userId");
    CheckCompany(call);
    const auto page = PageParameter(call, "pageNumber", 1'000'000);
    const auto size = PageParameter(call, "pageSize", 100);
    // Pages count from 1, so page 3 of size 20 skips 40 rows. The fixed order by id keeps pages
    // from overlapping.
    return Players(call, call.Home.Data.Query("SELECT * FROM users WHERE id != ? ORDER BY id LIMIT ? OFFSET ?",
                                              {caller.Number("id"), size, (page - 1) * size}));
}

Json FindUsers(const Call& call) {
    const auto caller = call.Caller();
    CheckCompany(call);
    const auto criteria = call.Http.Parameter("criteria");
    std::vector<const char*> columns;
    if (criteria.find('f') != std::string::npos) columns.push_back("first_name");
    if (criteria.find('l') != std::string::npos) columns.push_back("last_name");
    if (criteria.find('u') != std::string::npos) columns.push_back("username");
    if (columns.empty()) throw Refusal(400, "No such criteria");
    std::string like = "%";
    for (const char letter : call.Http.Parameter("pattern")) {
        // The wildcards of LIKE and the escape sign itself are escaped so that they match
        // literally: a_b becomes %a\_b%. An empty pattern becomes %% and matches any text.
        if (letter == '%' || letter == '_' || letter == '\\') like += '\\';
        like += letter;
    }
    like += '%';
    std::vector<Row> found;
    // Anonymous accounts are left out before matching, as a hit on a hidden name would give it
    // away.
    for (const auto& user : call.Home.Data.Query("SELECT * FROM users WHERE id != ? AND NOT anonymous ORDER BY id",
                                                 {caller.Number("id")})) {
        const auto matches = call.Home.Data.Find("SELECT ? LIKE ? ESCAPE '\\' OR ? LIKE ? ESCAPE '\\' AS yes",
                                                 {user.Text(columns.front()), like, user.Text(columns.back()), like});
        if (matches->Number("yes")) found.push_back(user);
    }
    return Players(call, found);
}

Json GetUsers(const Call& call) {
    // Called only for its refusal of a request without a valid token; the caller itself is not
    // needed here.
    call.Caller();
    std::vector<Row> users;
    for (const auto& id : Split(call.Http.Parameter("ids"), ',')) {
        // Unknown ids are skipped, so the answer may be shorter than the list asked for. A
        // malformed id refuses the whole request.
        if (auto user = Account(call.Home.Data, NumberSegment(id))) users.push_back(std::move(*user));
    }
    return Players(call, users);
}

Json GetUser(const Call& call) {
    const auto viewer = call.Caller();
    const auto user = Account(call.Home.Data, NumberSegment(call.Http.Rest));
    if (!user) throw Refusal(404, "No such user");
    return Player(call.Home, *user, viewer);
}

Json GetBots(const Call& call) {
    call.Caller();
    auto bots = Json::array();
    for (const auto& bot : call.Home.Bots) bots.push_back(BotPlayer(call.Home, bot));
    return bots;
}

Json GetBot(const Call& call) {
    call.Caller();
    const auto* bot = BotWithId(call.Home, NumberSegment(call.Http.Rest));
    if (!bot) throw Refusal(404, "No such bot");
    return BotPlayer(call.Home, *bot);
}

// The sample's duels

Json SampleQuestions(const Scenario& scenario, std::int64_t player, const std::vector<int>& points) {
    auto questions = Json::array();
    // Stops at the shorter of the two lists, so surplus points are ignored and elements without
    // points get no question. The durations repeat as 3, 4, 5 and 6 seconds.
    for (std::size_t index = 0; index < points.size() && index < scenario.Elements.size(); ++index) {
        questions.push_back({{"player_id", player},
                             {"resource_id", scenario.Elements[index]},
                             {"score_items", Json::array({{{"amount", points[index]},
                                                           {"type", "Normal"},
                                                           {"duration", 3.0 + static_cast<double>(index % 4)}}})}});
    }
    return questions;
}

void StoreSampleDuels(Site& site) {
    // The marker row makes this run once per database. Without sample duels no marker is written,
    // so samples configured later are still stored.
    if (site.SampleDuels.empty() || site.Data.Find("SELECT 1 FROM duel_seeds WHERE name = 'sample'")) return;
    site.Data.Transaction([&] {
        // Written in the same transaction as the duels, because a marker stored without them would
        // keep them from ever being added.
        site.Data.Query("INSERT INTO duel_seeds VALUES ('sample')");
        for (const auto& sample : site.SampleDuels) {
            const auto issuer = site.Data.UserNamed(sample.Issuer);
            const auto recipient = sample.Recipient.empty() ? std::nullopt : site.Data.UserNamed(sample.Recipient);
            const auto* scenario = BattleScenario(site, sample.Scenario);
            // A sample may leave out its recipient and then lands in the pool, but one that is
            // named must exist. The error leaves AddChallenges before any route is added.
            if (!issuer || !scenario || (!sample.Recipient.empty() && !recipient)) {
                throw std::runtime_error("A sample duel names an unknown account or scenario: " + sample.Scenario);
            }
            const auto id = site.Data
                                .Find(R"(INSERT INTO duels (issuer_id, recipient_id, scenario, issuer_questions)
                                         VALUES (?, NULLIF(?, 0), ?, ?) RETURNING id)",
                                      {issuer->Number("id"), recipient ? recipient->Number("id") : 0, scenario->Token,
                                       SampleQuestions(*scenario, issuer->Number("id"), sample.IssuerPoints).dump()})
                                ->Number("id");
            // Open samples end here without rewards. One marked as resolved must name a recipient,
            // whose id its answers carry.
            if (!sample.Resolved) {
                site.Data.Query("INSERT INTO duel_seeds VALUES (?)", {"open:" + std::to_string(id)});
                continue;
            }
            Resolve(site.Data, id, SampleQuestions(*scenario, recipient->Number("id"), sample.RecipientPoints));
            // What happened before the application was installed has been seen.
            site.Data.Query("UPDATE duel_rewards SET settled = 1 WHERE duel_id = ?", {id});
            site.Data.Query("INSERT INTO duel_seeds VALUES (?)", {"history:" + std::to_string(id)});
        }
    });
}

}  // namespace

void AddChallenges(Site& site, const AddRoute& add) {
    StoreSampleDuels(site);
    // The first route that matches answers, so the fixed paths come before those that end in an id.
    add("GET", "/challenges", GetRecords, 200);
    // A creation repeated with the same key answers 201 as well, with the id of the first duel.
    add("POST", "/challenges", CreateRecord, 201);
    add("GET", "/challenges/summary", GetSummary, 200);
    add("PATCH", "/challenges/pickChallenge", PickChallenge, 200);
    add("PATCH", "/challenges/resolve", ResolveRecord, 200);
    // Without "confirm" this only lists the open rewards and changes nothing, so a client can ask
    // first and confirm in a later call.
    add("DELETE", "/challenges/claimIssuerResults", ClaimIssuerResults, 200);
    add("GET", "/challenges/bots", GetBots, 200);
    add("GET", "/challenges/bots/*", GetBot, 200);
    add("GET", "/challenges/users", GetUsers, 200);
    add("GET", "/challenges/users/colleagues", GetColleagues, 200);
    add("GET", "/challenges/users/find", FindUsers, 200);
    add("GET", "/challenges/users/*", GetUser, 200);
    add("GET", "/challenges/*", GetRecord, 200);
}

}  // namespace Praxim::Server
