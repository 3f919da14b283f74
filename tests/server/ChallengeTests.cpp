/*
 * Plays duels against a running server through its requests: creation, picking, resolving,
 * claiming, and the lookup of players. The fixture publishes the scenario files, builds request
 * bodies as JSON text and sends them for a named account. Ids from one reply go into the next
 * request, so the steps within a test depend on their order. Repeated requests are a recurring
 * theme: a client that lost an answer must get the same one again, without a second duel or
 * reward.
 */
#include <fmt/format.h>

#include "tests/server/WireTest.h"

namespace Praxim {
namespace {

using testing::HasSubstr;

/// Duels on a scenario "one" of three questions, between alex (1), robin (2), the anonymous nora (4) and two bots.
class Challenges : public WireTest {
protected:
    // Runs anew for each test, since the test library makes a fresh fixture object every time. The
    // step's ContainerId has to match the name of the container file, and the resource ids q1 to
    // q3 are what Questions counts through. Scenario "two" has neither SupportsBattle nor steps,
    // and a duel on it is refused with 422.
    Challenges() {
        Publish("Containers/one-questions.xml", R"(<MinigameContainer><Elements>
            <TrueFalseMinigameElement><ResourceId>q1</ResourceId></TrueFalseMinigameElement>
            <InfoMinigameElement><ResourceId>q2</ResourceId></InfoMinigameElement>
            <TrueFalseMinigameElement><ResourceId>q3</ResourceId></TrueFalseMinigameElement>
        </Elements></MinigameContainer>)");
        Publish("Texts/Scenarios.xml", R"(<ScenarioData><Scenarios>
            <Scenario><Id>1</Id><ScenarioToken>one</ScenarioToken><SupportsBattle>true</SupportsBattle>
                <Steps><MinigameContainerStep><ContainerId>one-questions</ContainerId></MinigameContainerStep></Steps>
            </Scenario>
            <Scenario><Id>2</Id><ScenarioToken>two</ScenarioToken></Scenario>
        </Scenarios></ScenarioData>)");
    }

    /// Questions of one player, each with the given points.
    static std::string Questions(int player, std::initializer_list<int> points) {
        // The ids follow the position: {100, 0, 50} gives q1 100 points, q2 none and q3 50. A
        // fourth amount would name q4, which the scenario does not have. The duration is fixed, so
        // equal points make exactly equal questions, which the test of creation keys relies on.
        std::vector<std::string> questions;
        int index = 0;
        for (const int amount : points) {
            questions.push_back(fmt::format(
                R"({{"player_id":{},"resource_id":"q{}","score_items":[{{"amount":{},"type":"Normal","duration":2.5}}]}})",
                player, ++index, amount));
        }
        return fmt::format("[{}]", fmt::join(questions, ","));
    }

    // The recipient and the key are pasted in as raw JSON, not quoted here. So "2" becomes the
    // number 2, "null" means a duel against nobody in particular, and a recipient with quotes of
    // its own becomes a string, which the server refuses. An empty key leaves the field out
    // altogether, which differs from sending an empty string.
    static std::string Creation(int issuer, const std::string& recipient, const std::string& questions,
                                const std::string& scenario = "one", const std::string& key = "") {
        return fmt::format(R"({{"issuer_id":{},"questions":{},"recipient_id":{},"scenario":"{}","product":2,
                               "schedule_id":3{}}})",
                           issuer, questions, recipient, scenario, key.empty() ? "" : R"(,"key":)" + key);
    }

    // The account has to be the issuer's, or the server answers 403: issuer 2 goes with "robin".
    std::string Create(int issuer, const std::string& recipient, std::initializer_list<int> points,
                       const std::string& account = "alex") {
        const auto reply = Api("POST", "/challenges", Creation(issuer, recipient, Questions(issuer, points)), account);
        // An EXPECT and not an ASSERT, because an ASSERT returns without a value and cannot stand
        // in a function that gives a string. After a failure the test goes on with whatever id the
        // reply holds.
        EXPECT_EQ(reply.Status, 201) << reply.Body;
        return reply.At("$.id");
    }

    // Hands back the reply unchecked. The recipient's id is in both the address and the questions,
    // and the account has to be that same player's.
    Reply Resolve(const std::string& id, int recipient, std::initializer_list<int> points, const std::string& account) {
        return Api("PATCH", fmt::format("/challenges/resolve?recipientId={}&recordId={}&scheduleId=3", recipient, id),
                   fmt::format(R"({{"questions":{}}})", Questions(recipient, points)), account);
    }

    Reply Summary(const std::string& account, int id) {
        return Api("GET", fmt::format("/challenges/summary?userId={}&product=2&scheduleId=3", id), "", account);
    }

    // Always asks for alex, who is user 1 and the default account. The extra text is joined to the
    // query, so it has to start with "&".
    Reply Claim(const std::string& extra = "") {
        return Api("DELETE", "/challenges/claimIssuerResults?userId=1&product=2&scheduleId=3" + extra);
    }

    // Takes the account and its id separately; the two must belong together, as in "nora" and 4.
    Reply Pick(const std::string& account, int id) {
        return Api("PATCH", fmt::format("/challenges/pickChallenge?userId={}&product=2&scheduleId=3", id), "{}",
                   account);
    }

    /// Everything the duels have stored.
    std::string Stored() {
        std::string all;
        for (const auto* table : {"duels", "duel_rewards", "duel_pickers"}) {
            for (const auto& row :
                 server.Query(fmt::format("SELECT json_object('row', json_array(*)) AS r FROM {}", table)))
                all += row.Text("r");
        }
        return all;
    }
};

TEST_F(Challenges, AChallengeIsSentPlayedResolvedOnceAndClaimed) {
    // Alex opens with 100 + 0 + 50 = 150 points, which robin has to beat below.
    const auto id = Create(1, "2", {100, 0, 50});
    // The same open duel reads differently from its two sides: 1 for the issuer, who waits, and 2
    // for the recipient, whose turn it is.
    EXPECT_EQ(Summary("alex", 1).At("$.pairings[0].state"), "1");
    EXPECT_EQ(Summary("robin", 2).At("$.pairings[0].state"), "2");
    EXPECT_EQ(Summary("robin", 2).At("$.pairings[0].opponent_id"), "1");

    const auto record = Api("GET", "/challenges/" + id, "", "robin");
    EXPECT_EQ(record.At("$.schedule_id"), "3");
    EXPECT_EQ(record.At("$.product"), "2");
    EXPECT_EQ(record.At("$.questions[2].resource_id"), "q3");
    // The result stays 0 until the recipient has played.
    EXPECT_EQ(record.At("$.result"), "0");

    // Robin's 100 + 100 + 0 beats alex's 150.
    const auto first = Resolve(id, 2, {100, 100, 0}, "robin");
    // Stops the test here on failure, as what follows compares with this reply.
    ASSERT_EQ(first.Status, 200) << first.Body;
    EXPECT_EQ(first.At("$.rank_modifiers"), R"([{"amount":2,"title":"Victory","type":"victory"}])");
    EXPECT_EQ(first.At("$.pairing.victories"), "1");
    EXPECT_EQ(first.At("$.pairing.state"), "0");
    EXPECT_EQ(first.At("$.count"), "1");
    // From rank 25 with no stars, two steps up: rank 24 with three.
    EXPECT_EQ(first.At("$.rank"), "24");
    EXPECT_EQ(first.At("$.stars"), "3");

    // The second try has 300 points instead of 200 and still gets the first reply, word for word.
    // One reward row shows that the victory was not counted twice.
    const auto again = Resolve(id, 2, {100, 100, 100}, "robin");
    EXPECT_EQ(again.Body, first.Body);
    EXPECT_EQ(server.Query("SELECT * FROM duel_rewards WHERE user_id = 2").size(), 1u);
    // The result is told from the reader's side: 1 for robin, who won, and 2 for alex, who lost.
    EXPECT_EQ(Api("GET", "/challenges/" + id, "", "robin").At("$.result"), "1");
    EXPECT_EQ(Api("GET", "/challenges/" + id).At("$.result"), "2");

    // The issuer's loss counts once claimed and confirmed; a claim whose answer was lost is answered again.
    EXPECT_EQ(Summary("alex", 1).At("$.rank"), "25");
    // A claim alone settles nothing: it lists the results that wait for the issuer, and lists them
    // again until a claim names their ids in "confirm". That one then gives an empty list.
    const auto claimed = Claim();
    // The pieces are adjacent literals that join into one string. The comparison is with the whole
    // body, so the order of the keys counts as well.
    EXPECT_EQ(claimed.Body, fmt::format(R"([{{"is_opponent_bot":false,"opponent_id":2,"records":[{{"id":{},)"
                                        R"("result":"Defeat","rewards":[{{"amount":-1,"title":"Defeat",)"
                                        R"("type":"defeat"}}]}}]}}])",
                                        id));
    EXPECT_EQ(Claim().Body, claimed.Body);
    EXPECT_EQ(Claim("&confirm=" + id).Body, "[]");
    EXPECT_EQ(Claim().Body, "[]");
    EXPECT_EQ(Summary("alex", 1).At("$.stars"), "1");
    EXPECT_EQ(Summary("alex", 1).At("$.defeats_count"), "1");
}

TEST_F(Challenges, ACreationSentAgainWithItsKeyMakesOneDuelAndASecondOpenOneIsRefused) {
    // The key carries its own quotes, because Creation pastes it in as it stands.
    const auto body = Creation(1, "2", Questions(1, {100, 100, 100}), "one", R"("a1")");
    const auto first = Api("POST", "/challenges", body);
    EXPECT_EQ(Api("POST", "/challenges", body).At("$.id"), first.At("$.id"));
    // A new key makes this a new request, and the open duel between the two players stands in its
    // way. The next line shows that it also blocks one in the other direction, from robin to alex.
    EXPECT_EQ(Api("POST", "/challenges", Creation(1, "2", Questions(1, {0}), "one", R"("a2")")).Status, 409);
    EXPECT_EQ(Api("POST", "/challenges", Creation(2, "1", Questions(2, {0})), "robin").Status, 409);
    EXPECT_EQ(server.Query("SELECT * FROM duels").size(), 1u);

    // Played exactly alike, to the millisecond, a duel with another key or none is a duel of its own; a key is the
    // issuer's, so robin's "a1" is not alex's.
    const auto pooled = Questions(1, {7, 7, 7});
    // Duels against nobody are not held to one at a time, so the key alone decides here: "b1" sent
    // twice is one duel, and "b2" is another.
    const auto second = Api("POST", "/challenges", Creation(1, "null", pooled, "one", R"("b1")"));
    EXPECT_EQ(Api("POST", "/challenges", Creation(1, "null", pooled, "one", R"("b1")")).At("$.id"), second.At("$.id"));
    EXPECT_NE(Api("POST", "/challenges", Creation(1, "null", pooled, "one", R"("b2")")).At("$.id"), second.At("$.id"));
    // Without a key there is nothing to recognise a repeat by, so the same body makes two duels.
    const auto keyless = Api("POST", "/challenges", Creation(1, "null", pooled));
    EXPECT_NE(Api("POST", "/challenges", Creation(1, "null", pooled)).At("$.id"), keyless.At("$.id"));
    EXPECT_EQ(Api("POST", "/challenges", Creation(2, "null", Questions(2, {7}), "one", R"("a1")"), "robin").Status,
              201);
    // Alex's "a1", "b1" and "b2", the two without a key, and robin's "a1" make six. The repeats
    // and the two conflicts added none.
    EXPECT_EQ(server.Query("SELECT * FROM duels").size(), 6u);

    // Refused are an empty key, one with a space, one with a quote mark, a number, a list, and one
    // that is too long. The last two literals join into a single key of 40 + 25 = 65 digits.
    for (const auto* key : {R"("")", R"("a b")", R"("a'1")", "7", "[]",
                            R"("0123456789012345678901234567890123456789)"
                            R"(0123456789012345678901234")"}) {
        EXPECT_EQ(Api("POST", "/challenges", Creation(1, "null", pooled, "one", key)).Status, 400) << key;
    }
    EXPECT_EQ(server.Query("SELECT * FROM duels").size(), 6u);
}

TEST_F(Challenges, RandomDuelsComeFromThePoolThenFromBots) {
    const auto pooled = Create(2, "null", {100, 100, 100}, "robin");
    // A duel in the pool has no opponent yet, so its issuer's list of pairings stays empty until
    // somebody picks it.
    EXPECT_EQ(Summary("robin", 2).At("$.pairings"), "[]");

    // A pick whose answer was lost is answered with the same duel.
    const auto picked = Pick("alex", 1);
    EXPECT_EQ(picked.At("$.success"), "1");
    EXPECT_EQ(picked.At("$.record.id"), pooled);
    EXPECT_EQ(Pick("alex", 1).At("$.record.id"), pooled);
    EXPECT_EQ(Summary("robin", 2).At("$.pairings[0].opponent_id"), "1");
    // The pool is empty now, as alex holds its one duel. This is nora's first miss; the count
    // below goes on from here.
    EXPECT_EQ(Pick("nora", 4).At("$.success"), "0");
    // Both have 300 points, which is a draw. It also closes the duel, so alex's next pick looks
    // for a new one.
    ASSERT_EQ(Resolve(pooled, 1, {100, 100, 100}, "alex").At("$.rank_modifiers[0].type"), "draw");

    // Without a duel in the pool, the next creation against nobody is answered by a bot at once.
    EXPECT_EQ(Pick("alex", 1).At("$.success"), "0");
    // Follows alex's miss just above, and that order matters: robin's creation at the start, with
    // no miss before it, stayed in the pool.
    const auto versusBot = Create(1, "null", {100, 100, 100});
    const auto record = Api("GET", "/challenges/" + versusBot);
    EXPECT_EQ(record.At("$.is_recipient_bot"), "1");
    // The record holds both players' questions, three of alex's and then three of the bot's, so
    // index 5 is the bot's answer to q3.
    EXPECT_EQ(record.At("$.questions[5].resource_id"), "q3");
    // The second pairing, as the first is the one with robin.
    EXPECT_EQ(Summary("alex", 1).At("$.pairings[1].is_opponent_bot"), "1");

    // After three misses in a row a bot issues a duel on the real questions.
    EXPECT_EQ(Pick("nora", 4).At("$.success"), "0");
    // Nora's third pick in a row without a duel to take, and the one that the bot answers. Picking
    // again gives the same record until it is resolved.
    const auto fromBot = Pick("nora", 4);
    EXPECT_EQ(fromBot.At("$.success"), "1");
    EXPECT_EQ(fromBot.At("$.record.is_issuer_bot"), "1");
    EXPECT_EQ(fromBot.At("$.record.recipient_id"), "4");
    EXPECT_EQ(fromBot.At("$.record.questions[0].resource_id"), "q1");
    EXPECT_EQ(Pick("nora", 4).At("$.record.id"), fromBot.At("$.record.id"));
    EXPECT_EQ(Resolve(fromBot.At("$.record.id"), 4, {0, 0, 0}, "nora").Status, 200);
}

TEST_F(Challenges, ListsPlayersAndFindsThemByName) {
    const auto bots = Api("GET", "/challenges/bots");
    // The bots have ids of their own, 901 and 902, well apart from the users' small ones.
    EXPECT_EQ(bots.At("$[1].id"), "902");
    EXPECT_EQ(bots.At("$[1].is_bot"), "1");
    EXPECT_EQ(bots.At("$[1].rank"), "25");
    EXPECT_EQ(Api("GET", "/challenges/bots/901").At("$.username"), "slow-bot");

    // The caller is left out of the list. With two to a page, page 1 holds robin and user 3, page
    // 2 starts with the anonymous one, and page 3 is past the end: an empty list and no error.
    // Pages count from 1.
    const auto colleagues = Api("GET", "/challenges/users/colleagues?userId=1&companyId=1&pageNumber=1&pageSize=2");
    EXPECT_EQ(colleagues.At("$[0].username"), "robin");
    EXPECT_EQ(colleagues.At("$[1].id"), "3");
    EXPECT_EQ(
        Api("GET", "/challenges/users/colleagues?userId=1&companyId=1&pageNumber=2&pageSize=2").At("$[0].first_name"),
        "Anonymous");
    EXPECT_EQ(Api("GET", "/challenges/users/colleagues?userId=1&companyId=1&pageNumber=3&pageSize=2").Body, "[]");

    // Robin comes second, as in the ids asked for, and not first as sorting upwards by id would
    // have it.
    EXPECT_EQ(Api("GET", "/challenges/users?ids=4,2,99").At("$[1].username"), "robin");
    // No ids at all is a valid question with an empty answer, unlike an id that is not a number,
    // which is refused with 400.
    EXPECT_EQ(Api("GET", "/challenges/users?ids=").Body, "[]");
    EXPECT_EQ(Api("GET", "/challenges/users/2").At("$.picture_link"), "");
    // Letter case does not matter: ROB finds robin.
    EXPECT_EQ(Api("GET", "/challenges/users/find?pattern=ROB&companyId=1&criteria=u").At("$[0].id"), "2");
    // The anonymous are not found by name, and the pattern's own wildcards are plain letters.
    EXPECT_EQ(Api("GET", "/challenges/users/find?pattern=nor&companyId=1&criteria=u").Body, "[]");
    // %25 is the encoded percent sign, so the pattern that arrives is a single "%". Read as a
    // wildcard it would match everybody.
    EXPECT_EQ(Api("GET", "/challenges/users/find?pattern=%25&companyId=1&criteria=fl").Body, "[]");
}

TEST_F(Challenges, RefusesOtherPlayersMissingTokensAndMalformedIdsAndChangesNothing) {
    // One duel between alex and robin, and one in the pool that nobody has picked. The cases below
    // need both: even the unpicked one is closed to a player who tries to read or resolve it.
    const auto id = Create(1, "2", {100, 0, 50});
    const auto pooled = Create(2, "null", {10, 10, 10}, "robin");
    const auto before = Stored();
    // A well-formed body for robin, used where the address or the account is what has to be
    // refused.
    const auto resolve = fmt::format(R"({{"questions":{}}})", Questions(2, {1, 1, 1}));
    // Each row names the account that sends it, since the same request can be right for one player
    // and wrong for another. A 9 put in front of the duel's id gives one that does not exist, such
    // as 91 for 1. The list of bots, with 200, is there for the token checks in the loop.
    const struct {
        std::string Method, Path, Body, Account;
        int Status;
    } cases[] = {
        // Speaking for someone else.
        {"POST", "/challenges", Creation(2, "1", Questions(2, {1})), "alex", 403},
        {"POST", "/challenges", Creation(1, "4", Questions(2, {1})), "alex", 403},
        {"GET", "/challenges?product=2&playerId=2&opponentId=1&scheduleId=3", "", "alex", 403},
        {"GET", "/challenges/" + id, "", "nora", 403},
        {"PATCH", "/challenges/resolve?recipientId=2&recordId=" + id + "&scheduleId=3", resolve, "alex", 403},
        {"PATCH", "/challenges/resolve?recipientId=4&recordId=" + id + "&scheduleId=3",
         fmt::format(R"({{"questions":{}}})", Questions(4, {1})), "nora", 403},
        {"PATCH", "/challenges/resolve?recipientId=1&recordId=" + id + "&scheduleId=3",
         fmt::format(R"({{"questions":{}}})", Questions(1, {1})), "alex", 403},
        {"PATCH", "/challenges/resolve?recipientId=1&recordId=" + pooled + "&scheduleId=3",
         fmt::format(R"({{"questions":{}}})", Questions(1, {1})), "alex", 403},
        {"PATCH", "/challenges/pickChallenge?userId=2&product=2&scheduleId=3", "{}", "alex", 403},
        {"DELETE", "/challenges/claimIssuerResults?userId=2&product=2&scheduleId=3", "", "alex", 403},
        {"GET", "/challenges/summary?userId=2&product=2&scheduleId=3", "", "alex", 403},
        {"GET", "/challenges/users/colleagues?userId=2&companyId=1&pageNumber=1&pageSize=20", "", "alex", 403},
        {"GET", "/challenges/users/colleagues?userId=1&companyId=9&pageNumber=1&pageSize=20", "", "alex", 403},
        {"GET", "/challenges/users/find?pattern=a&companyId=9&criteria=u", "", "alex", 403},
        // Answers that are not the player's own, or not of the scenario.
        {"PATCH", "/challenges/resolve?recipientId=2&recordId=" + id + "&scheduleId=3",
         fmt::format(R"({{"questions":{}}})", Questions(1, {1})), "robin", 403},
        {"PATCH", "/challenges/resolve?recipientId=2&recordId=" + id + "&scheduleId=3",
         R"({"questions":[{"player_id":2,"resource_id":"q9","score_items":[]}]})", "robin", 422},
        {"POST", "/challenges", Creation(1, "4", Questions(1, {1}), "two"), "alex", 422},
        {"POST", "/challenges", Creation(1, "1", Questions(1, {1})), "alex", 422},
        {"POST", "/challenges", Creation(1, "77", Questions(1, {1})), "alex", 422},
        // Malformed ids and values.
        {"GET", "/challenges/abc", "", "robin", 400},
        {"GET", "/challenges/-1", "", "robin", 400},
        {"GET", "/challenges/99", "", "robin", 404},
        {"GET", "/challenges/bots/x", "", "alex", 400},
        {"GET", "/challenges/users/1x", "", "alex", 400},
        {"GET", "/challenges/users?ids=2,x", "", "alex", 400},
        {"GET", "/challenges/summary?userId=one&product=2&scheduleId=3", "", "alex", 400},
        {"GET", "/challenges/summary?userId=1&product=5&scheduleId=3", "", "alex", 404},
        {"PATCH", "/challenges/resolve?recipientId=2&recordId=&scheduleId=3", resolve, "robin", 400},
        {"PATCH", "/challenges/resolve?recipientId=2&recordId=" + id + "&scheduleId=3", R"({"questions":7})", "robin",
         400},
        {"PATCH", "/challenges/resolve?recipientId=2&recordId=" + id + "&scheduleId=3", "[1]", "robin", 400},
        {"DELETE", "/challenges/claimIssuerResults?userId=1&product=2&scheduleId=3&confirm=" + id + ",z", "", "alex",
         400},
        {"POST", "/challenges", R"({"issuer_id":"1"})", "alex", 400},
        {"POST", "/challenges", Creation(1, R"("2")", Questions(1, {1})), "alex", 400},
        {"POST", "/challenges", Creation(1, "2", R"([{"player_id":"1","resource_id":"q1","score_items":[]}])"), "alex",
         400},
        {"GET", "/challenges?product=2&playerId=1&opponentId=two&scheduleId=3", "", "alex", 400},
        {"GET", "/challenges?product=2&playerId=x&opponentId=2&scheduleId=3", "", "alex", 400},
        {"GET", "/challenges/" + pooled, "", "nora", 403},
        {"PATCH", "/challenges/pickChallenge?userId=1x&product=2&scheduleId=3", "{}", "alex", 400},
        {"PATCH", "/challenges/resolve?recipientId=2&recordId=-4&scheduleId=3", resolve, "robin", 404},
        {"PATCH", "/challenges/resolve?recipientId=2&recordId=9" + id + "&scheduleId=3", resolve, "robin", 404},
        {"DELETE", "/challenges/claimIssuerResults?userId=&product=2&scheduleId=3", "", "alex", 400},
        {"DELETE", "/challenges/claimIssuerResults?userId=1&product=2&scheduleId=3&confirm=-" + id, "", "alex", 400},
        {"GET", "/challenges/bots", "", "alex", 200},
        {"GET", "/challenges/bots/999", "", "alex", 404},
        {"GET", "/challenges/users/99", "", "alex", 404},
        {"GET", "/challenges/users/colleagues?userId=1&companyId=1&pageNumber=1&pageSize=x", "", "alex", 400},
        {"GET", "/challenges/users/colleagues?userId=1&companyId=1&pageNumber=1&pageSize=101", "", "alex", 400},
        {"GET", "/challenges/users/colleagues?userId=1&companyId=1&pageNumber=0&pageSize=20", "", "alex", 400},
        {"GET", "/challenges/users/find?pattern=a&companyId=1&criteria=x", "", "alex", 400},
    };
    for (const auto& [method, path, body, account, status] : cases) {
        const auto reply = Api(method, path, body, account);
        EXPECT_EQ(reply.Status, status) << method << " " << path << " " << reply.Body;
        // The same request without a user's token, then with a wrong one. It gives 401 whatever
        // status the row expects, so the token is checked before the ids, the body and the rights.
        EXPECT_EQ(Send(method, "/api/v1" + path, {{"API-Token", server.Setting("apiToken")}}, body).Status, 401)
            << method << " " << path;
        EXPECT_EQ(Send(method, "/api/v1" + path,
                       {{"API-Token", server.Setting("apiToken")}, {"Authorization", "Bearer not-a-token"}}, body)
                      .Status,
                  401)
            << method << " " << path;
        // With no headers at all, the reply names the application's token as the fault.
        EXPECT_THAT(Send(method, "/api/v1" + path, {}, body).Body, HasSubstr("Invalid API token"));
    }
    EXPECT_EQ(Stored(), before);
}

}  // namespace
}  // namespace Praxim
