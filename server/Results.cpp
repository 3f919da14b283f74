/*
 * Sums up stopped playthroughs per user and scenario, and ranks users by one figure of those sums.
 * Ranking calls ScorecardsOf once for each user, so a ranking costs one query per user and nothing
 * is kept between calls.
 */
#include "server/Results.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Praxim::Server {

// The best result starts at nothing, as on the device, and only a better play replaces it: plays below zero count
// towards the total and leave the best at 0.
constexpr auto CardsOfAUser = R"(
    SELECT scenario, count(*) AS plays, sum(score) AS total, max(0, max(score)) AS best,
           max(100 * correct / questions) AS percentage
    FROM playthroughs WHERE user_id = ? AND state = 'stopped' GROUP BY scenario)";

// A user whose scores in a scenario are -5 and 30 gets a total of 25 and a best of 30; with -5
// alone, the total is -5 and the best 0.
std::map<std::string, Scorecard> ScorecardsOf(Database& data, const Row& user) {
    std::map<std::string, Scorecard> cards;
    for (const auto& row : data.Query(CardsOfAUser, {user.Number("id")})) {
        // Filled by position, so the order must follow the fields of Scorecard.
        cards[row.Text("scenario")] = {row.Number("plays"), row.Number("total"), row.Number("best"),
                                       row.Number("percentage")};
    }
    return cards;
}

std::vector<Placement> Ranking(Database& data, const std::vector<Row>& users, const std::set<std::string>& scenarios,
                               std::int64_t Scorecard::* figure) {
    std::vector<Placement> ranking;
    for (const auto& user : users) {
        // Stays empty until a wanted scenario turns up, which keeps a user with a sum of 0 in the
        // ranking and one without plays out.
        std::optional<std::int64_t> sum;
        for (const auto& [scenario, card] : ScorecardsOf(data, user)) {
            if (scenarios.contains(scenario)) sum = sum.value_or(0) + card.*figure;
        }
        if (sum) ranking.push_back({user, *sum});
    }
    // The negated value puts the highest first, and the user's id settles ties, so the order is
    // the same on each call.
    std::ranges::sort(ranking, {}, [](const Placement& one) { return std::pair(-one.Value, one.User.Number("id")); });
    for (std::size_t index = 0; index < ranking.size(); ++index) {
        // Needs the sorted order, as it looks only at the neighbour: values 80, 50, 50, 20 get
        // ranks 1, 2, 2, 4.
        const bool tied = index > 0 && ranking[index].Value == ranking[index - 1].Value;
        ranking[index].Rank = tied ? ranking[index - 1].Rank : static_cast<int>(index) + 1;
    }
    return ranking;
}

}  // namespace Praxim::Server
