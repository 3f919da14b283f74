/*
 * Sends requests to a running server as the application would, and checks both the replies and
 * what was stored. A test begins a playthrough, patches its scores under the path it got, and then
 * reads the standings, the rankings or the stored rows. Requests through Api speak for alex unless
 * another account is named, while Send takes its headers from the caller, which is how missing and
 * wrong tokens are tried. The expected totals also count plays that the server holds before a test
 * starts, such as robin's two.
 */
#include <fmt/format.h>

#include "tests/server/WireTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Not;

class Backend : public WireTest {
protected:
    /// Gives the playthrough's path.
    std::string Begin(const std::string& scenario) {
        // Doubled braces are literal ones to fmt, so "one" gives
        // {"playthrough":{"scenario":"one"}}.
        const auto body = fmt::format(R"({{"playthrough":{{"scenario":"{}"}}}})", scenario);
        return "/playthroughs/" + Api("POST", "/playthroughs", body).At("$.id");
    }

    // The maximum of 3 is fixed, so the number of correct answers sets the percentage: 2 of 3
    // reads back as 66.
    static std::string Scores(const std::string& state, int score, int correct) {
        return fmt::format(R"({{"playthrough":{{"state":"{}","scores":[
            {{"token":"score","total":{},"max":0,"affects_high_score":true,"affects_percentage":false}},
            {{"token":"correct_answers","total":{},"max":3,"affects_high_score":false,"affects_percentage":true}}]}}}})",
                           state, score, correct);
    }

    /// As "1 robin 500, 2 alex 300".
    std::string Ranking(const std::string& query) {
        // Asks for entries by index until one reads as empty, the number of rows so far being the
        // next index. A reply without entries gives an empty string.
        const auto reply = Api("GET", "/leaderboards/high_score?" + query);
        std::vector<std::string> rows;
        for (;;) {
            const auto entry = fmt::format("$.entries[{}]", rows.size());
            if (reply.At(entry).empty()) return fmt::to_string(fmt::join(rows, ", "));
            rows.push_back(fmt::format("{} {} {}", reply.At(entry + ".rank"), reply.At(entry + ".user.username"),
                                       reply.At(entry + ".value")));
        }
    }
};

TEST_F(Backend, DescribesTheProductAndACardForEveryScenario) {
    // Sent without a user's token, so the product is described but the status, which belongs to a
    // user, is empty.
    const auto product = Send("GET", "/api/v1/applications/current", {{"API-Token", server.Setting("apiToken")}});
    EXPECT_EQ(product.At("$.company.name_key"), "acme");
    EXPECT_EQ(product.At("$.scenarios[1]"), R"({"id":1002,"title":"Second","token":"two"})");
    EXPECT_EQ(product.At("$.status"), "");
    EXPECT_EQ(Api("GET", "/products/token/course").At("$.schedule.id"), "3");

    // The best values come from different plays: 300 is the first one's score, 66 percent the
    // second one's 2 of 3, and the total is 300 + 200. The 900 is merely "updated", never stopped,
    // so "two" still has no plays.
    Api("PATCH", Begin("one"), Scores("stopped", 300, 1));
    Api("PATCH", Begin("one"), Scores("stopped", 200, 2));
    Api("PATCH", Begin("two"), Scores("updated", 900, 3));
    const auto state = Api("GET", "/applications/current");
    EXPECT_EQ(state.At("$.status.scenarios.one"),
              R"({"experience":500,"high_score":300,"percentage":66,"play_count":2,"stars":3,"total_score":500})");
    EXPECT_EQ(state.At("$.status.scenarios.two.play_count"), "0");

    // A play below zero counts towards the total, and leaves the best at nothing.
    Api("PATCH", Begin("two"), Scores("stopped", -50, 0));
    EXPECT_EQ(Api("GET", "/applications/current").At("$.status.scenarios.two"),
              R"({"experience":-50,"high_score":0,"percentage":0,"play_count":1,"stars":0,"total_score":-50})");
}

// Stores a result, restarts the server, and then sends a better and a worse one to the same
// playthrough. Both are answered with 200, so a client that repeats itself sees no error, yet the
// row keeps 300 points and 2 of 3.
TEST_F(Backend, TheFirstStopStandsAndSurvivesBeingKilled) {
    const auto apiToken = server.Setting("apiToken");
    const auto playthrough = Begin("one");
    EXPECT_EQ(Api("PATCH", playthrough, Scores("stopped", 300, 2)).Status, 200);
    server.Stop();
    server.Start();

    EXPECT_EQ(Api("PATCH", playthrough, Scores("stopped", 999, 3)).Status, 200);
    EXPECT_EQ(Api("PATCH", playthrough, Scores("updated", 100, 1)).Status, 200);
    EXPECT_THAT(server.Playthroughs(), ElementsAre(FieldsAre(testing::_, "one", "stopped", 300, 2, 3)));
    EXPECT_EQ(server.Playthroughs("robin").size(), 2u);
    // Read again after the restart: a new token would lock out clients that hold the old one.
    EXPECT_EQ(server.Setting("apiToken"), apiToken);
}

TEST_F(Backend, RanksByScenarioAndScopeAndHidesTheAnonymous) {
    EXPECT_EQ(Api("GET", "/leaderboards/high_score").At("$.my_entry"), "");
    Api("PATCH", Begin("one"), Scores("stopped", 400, 3));

    // Robin's 700 is 500 on "one" plus 200 on "two". Equal values share a rank, and a length of 0
    // cuts nothing off here.
    EXPECT_EQ(Ranking("scope=company&length=0"), "1 robin 700, 2 alex 400, 2 Anonymous 400");
    EXPECT_EQ(Ranking("scenario=one"), "1 robin 500, 2 alex 400, 2 Anonymous 400");
    // %2C is an encoded comma, so the ids are 1002 and 5. 1002 is scenario "two", where robin
    // alone has points.
    EXPECT_EQ(Ranking("scenario_ids=1002%2C5"), "1 robin 200");
    EXPECT_EQ(Ranking("scope=region"), "1 robin 700, 2 alex 400");
    // Ranks are counted within the scope: without robin, the two with 400 move up to 1.
    EXPECT_EQ(Ranking("scope=department"), "1 alex 400, 1 Anonymous 400");
    EXPECT_EQ(Ranking("length=1"), "1 robin 700");
    // The caller's own entry comes along even when the length leaves its row out.
    EXPECT_EQ(Api("GET", "/leaderboards/high_score?length=1").At("$.my_entry.rank"), "2");
    EXPECT_THAT(Api("GET", "/leaderboards").Body, Not(HasSubstr("Nora")));
}

TEST_F(Backend, TakesANewAccountThroughOnboarding) {
    // Fetches the account anew on each call, so every expectation sees the changes made before it.
    const auto me = [&](const char* path) { return Api("GET", "/users/me", "", "newcomer").At(path); };
    EXPECT_EQ(me("$.required_onboarding_steps"), R"(["privacy","username"])");
    EXPECT_EQ(me("$.department"), "");

    // The changes come in two shapes, wrapped in "user" or bare, and under "me" or the account's
    // own id, 3. Both must reach the same account.
    Api("PATCH", "/users/me", R"({"user":{"department":"Yard","position":"Driver"}})", "newcomer");
    Api("PATCH", "/users/3", R"({"onboarded_privacy":true})", "newcomer");
    EXPECT_EQ(me("$.required_onboarding_steps"), R"(["username"])");
    Api("PATCH", "/users/3", R"({"anonymous":false,"username":null,"password":null})", "newcomer");
    Api("PATCH", "/users/me", R"({"avatar_id":1})", "newcomer");

    EXPECT_EQ(me("$.required_onboarding_steps"), "[]");
    EXPECT_EQ(me("$.department"), "Yard");
    EXPECT_EQ(me("$.image"), Api("GET", "/avatars").At("$[0].avatars[0].url"));
    // The image is a full address, so the server's part is cut off to get the path. It is fetched
    // without headers: pictures need no token.
    EXPECT_EQ(Send("GET", me("$.image").substr(server.Address().size())).Status, 200);
}

TEST_F(Backend, KeepsEachUsersSyncedData) {
    // The data is JSON packed into a JSON string, hence the escaped quotes. It comes back as a
    // plain object with its keys starting in lower case.
    Api("POST", "/users/me/prefs", R"({"data":"{\"TimeStamp\":\"now\",\"Names\":[\"a\"],\"Values\":[\"1\"]}"})");
    EXPECT_EQ(Api("GET", "/users/me/prefs").Body, R"({"names":["a"],"timeStamp":"now","values":["1"]})");
    EXPECT_EQ(Api("GET", "/users/me/prefs", "", "robin").At("$.names"), "[]");
}

TEST_F(Backend, RefusesWrongTokens) {
    const auto apiToken = server.Setting("apiToken");
    // A user's token alone, the application's token alone, and the latter with a wrong user token:
    // both have to be right, on all five paths.
    for (const Headers& headers :
         {Headers{{"Authorization", "Bearer " + server.Token()}}, Headers{{"API-Token", apiToken}},
          Headers{{"API-Token", apiToken}, {"Authorization", "Bearer wrong"}}}) {
        for (const std::string path :
             {"users/me", "users/me/prefs", "avatars", "leaderboards", "products/token/course"}) {
            EXPECT_EQ(Send("GET", "/api/v1/" + path, headers).Status, 401) << path;
        }
    }

    // Analytics has a key of its own, and the application's token does not stand in for it. Of the
    // two reports, one is stored.
    const auto report = [&](const std::string& key) {
        return Send("POST", "/analytics/register/scheduleevent", {{"x-api-key", key}}, R"({"EventName":"Score"})")
            .Status;
    };
    EXPECT_EQ(report(apiToken), 401);
    EXPECT_EQ(report(server.Setting("analyticsKey")), 200);
    EXPECT_EQ(server.Query("SELECT * FROM events").size(), 1u);
}

TEST_F(Backend, RefusesBadRequestsAndChangesNothing) {
    const auto own = Begin("one");
    const auto others = fmt::format("/playthroughs/{}", server.Playthroughs("robin").at(0).Id);
    const auto before = Api("GET", "/users/me").Body;
    // The refusals cover rights (403), unknown things (404), malformed bodies (400) and values
    // that cannot be taken (422). The department "Roof" goes with an avatar that is refused, so
    // the comparison with the earlier profile shows that no half of such a change is kept. "ROBIN"
    // is refused although the existing name is in lower case.
    const struct {
        std::string Method, Path, Body;
        int Status;
    } cases[] = {
        {"PATCH", others, Scores("stopped", 1, 1), 403},
        {"PATCH", "/playthroughs/99", Scores("stopped", 1, 1), 404},
        {"PATCH", own, Scores("paused", 1, 1), 400},
        {"PATCH", own, R"({"playthrough":{"state":"stopped","scores":[7]}})", 400},
        {"POST", "/playthroughs", "{broken", 400},
        {"POST", "/playthroughs", R"({"playthrough":{"scenario":"unknown"}})", 404},
        {"POST", "/users/me/prefs", R"({"data":"[]"})", 400},
        {"PATCH", "/users/2", R"({"anonymous":true})", 403},
        {"PATCH", "/users/me", "[]", 400},
        {"PATCH", "/users/me", R"({"user":{"department":"Roof"},"avatar_id":9})", 422},
        {"PATCH", "/users/me", R"({"username":"ROBIN"})", 422},
        {"GET", "/leaderboards?scope=password_hash", "", 400},
    };
    for (const auto& [method, path, body, status] : cases) {
        EXPECT_EQ(Api(method, path, body).Status, status) << path << ' ' << body;
    }
    EXPECT_EQ(Api("GET", "/users/me").Body, before);
    // Alex's own playthrough is still as Begin left it, after two refused patches.
    EXPECT_THAT(server.Playthroughs(), ElementsAre(testing::Field(&StoredPlaythrough::State, "started")));
}

}  // namespace
}  // namespace Praxim
