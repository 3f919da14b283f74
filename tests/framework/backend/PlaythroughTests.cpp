/*
 * Runs playthroughs through start, update and stop against a test backend, then checks both what
 * the client reports and what the server has stored. The playthrough fixture signs in first,
 * because the calls act for the current user. Promises are awaited where the order matters and
 * left pending where a test wants two calls to overlap. The last tests cover analytics events,
 * which take their ids from values set beforehand, and a survey link that needs no backend.
 */
#include <vector>

#include "engine/net/SystemBrowser.h"
#include "framework/backend/analytics/Analytics.h"
#include "framework/backend/playthrough/Playthrough.h"
#include "framework/backend/playthrough/PlaythroughRequests.h"
#include "framework/backend/requests/LeaderboardRequests.h"
#include "framework/backend/requests/ProductRequests.h"
#include "tests/framework/backend/BackendTest.h"

namespace Praxim {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// The percentage is the same for any score: 4 correct answers out of 5 give the 80 read back from
// the user state.
std::vector<PlaythroughScore> Result(int score) {
    return {{.Token = "score", .AffectsHighScore = true, .Total = score},
            {.Token = "correct_answers", .AffectsPercentage = true, .Max = 5, .Total = 4}};
}

// Lets the OnLoggedIn moment pass before the test body, so that work tied to signing in does not
// mix with the requests under test.
class PlaythroughTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        SignIn();
        AwaitMoment(AccessMoment::OnLoggedIn);
    }
};

TEST_F(PlaythroughTest, AResultReachesTheScorecardAndTheLeaderboard) {
    const Promise start = Playthrough::Start("lifting");
    // A repeated Start for the same scenario joins the pending one and returns the same promise,
    // so a single playthrough is created.
    EXPECT_EQ(Playthrough::Start("lifting"), start);
    Await(start);
    EXPECT_EQ(Playthrough::Id(), server.Playthroughs().at(0).Id);
    Await(Playthrough::Update(Result(10)));
    EXPECT_EQ(server.Playthroughs().at(0).State, "updated");
    const Promise stop = Playthrough::Stop(Result(99'000));
    // The second Stop also joins the pending one and its result is dropped: the leaderboard below
    // shows 99000, not 1.
    EXPECT_EQ(Playthrough::Stop(Result(1)), stop);
    Await(stop);
    // An id of -1 means that no playthrough is running. The schedule id outlives the stop.
    EXPECT_EQ(Playthrough::Id(), -1);
    EXPECT_GT(Playthrough::ScheduleId(), 0);

    EXPECT_EQ(Await(API::Request(UserStateRequest(), 15)).Response.Scenarios().at("lifting").Percentage, 80);
    RequestLeaderboardsHighscore request;
    request.Scenario = "lifting";
    request.Limit = 3;
    const HighscoreLeaderboard board = Await(API::Request(request, 15));
    ASSERT_THAT(board.Entries, SizeIs(3));
    EXPECT_EQ(board.Entries[0].ToString(), "alex : 99000 [1]");
    EXPECT_EQ(Require(board.MyEntry).Rank, 1);
    EXPECT_THAT(Await(API::Request(RequestLeaderboardsAll(), 15)).Response, SizeIs(2));
}

TEST_F(PlaythroughTest, MisuseIsRejected) {
    // Reads the failure without stepping the engine, so these calls have to be rejected at once,
    // before any answer from the server.
    const auto reason = [](const Promise& promise) { return promise.Failure().Message(); };
    EXPECT_EQ(reason(Playthrough::Start("")), "ScenarioId is not optional");
    EXPECT_EQ(reason(Playthrough::Update({})), "No playthrough to update.");
    EXPECT_EQ(reason(Playthrough::Stop({})), "No playthrough to stop.");
    // Left pending on purpose: the message for another scenario differs before and after the start
    // has been answered.
    const Promise start = Playthrough::Start("lifting");
    EXPECT_EQ(reason(Playthrough::Start("first-day")),
              "A playthrough is already being started in another Scenario lifting");
    Await(start);
    EXPECT_EQ(reason(Playthrough::Start("first-day")), "A playthrough already started in another Scenario lifting");
    // Starting the running scenario again succeeds immediately, with no wait.
    EXPECT_TRUE(Playthrough::Start("lifting").IsResolved());
    const Promise update = Playthrough::Update({});
    EXPECT_EQ(reason(Playthrough::Update({})), "Already updating playthrough.");
    Await(update);
}

TEST_F(PlaythroughTest, WhatFailedCanBeTriedAgain) {
    // A failed start must clear the pending state, or the next Start would be rejected as being in
    // another scenario.
    EXPECT_FALSE(Settles(Playthrough::Start("unknown")));
    Await(Playthrough::Start("lifting"));
    server.Stop();
    // A failed stop must keep the playthrough open. Otherwise the retry below would end with "No
    // playthrough to stop."
    EXPECT_FALSE(Settles(Playthrough::Stop(Result(500))));
    EXPECT_EQ(log.Take("/playthroughs"), 2);
    server.Start();
    Await(Playthrough::Stop(Result(500)));
    EXPECT_EQ(server.Playthroughs().at(0).Score, 500);
}

TEST_F(PlaythroughTest, ALateAnswerLeavesTheNextPlaythroughAlone) {
    // With true as second argument, a start may replace one for another scenario that is still
    // pending. Both promises settle, and the later scenario stays current.
    Await(Promise::All({Playthrough::Start("first-day"), Playthrough::Start("lifting", true)}));
    EXPECT_EQ(Playthrough::ScenarioId(), "lifting");

    // The new start is made while the stop is still unanswered. If the stop's answer cleared the
    // newer playthrough, the Stop with 200 would have nothing to stop.
    Await(Promise::All({Playthrough::Stop(Result(100)), Playthrough::Start("lifting")}));
    Await(Playthrough::Stop(Result(200)));
    EXPECT_EQ(server.Playthroughs().back().Score, 200);
}

TEST_F(PlaythroughTest, AResultGoesToItsOwnUserAfterAnotherHasSignedIn) {
    // Taken before the logout, since the requests below must be sent as the first user while
    // another is signed in.
    const std::string token = User::AccessToken();
    Await(Playthrough::Start("first-day"));
    User::Logout();
    SignIn("robin");
    EXPECT_EQ(Playthrough::Id(), -1);

    // The token given to RequestAs decides the owner, not the current user: the record belongs to
    // user 1 and the second user's list stays empty.
    PlaythroughData record = Await(API::RequestAs(token, CreatePlaythroughRequest("lifting"), 10));
    EXPECT_EQ(record.UserId, 1);
    Await(API::RequestAs(
        token, ModifyPlaythroughRequest({record.Id, PlaythroughData::LifetimeState::Stopped, Result(700)}), 10));
    EXPECT_EQ(server.Playthroughs().back().Score, 700);
    EXPECT_THAT(server.Playthroughs("robin"), IsEmpty());
}

TEST_F(PlaythroughTest, AnalyticsEventsNeedAPlaythrough) {
    Analytics::SetScheduleId(12);
    // With -1 as playthrough id the event is logged and dropped rather than queued, which is why
    // one event is stored at the end.
    Analytics::SetPlaythroughId(-1);
    Analytics::FireScheduleEvent("Early");
    EXPECT_EQ(log.Take("Analytics Event Not Fired."), 1);

    Analytics::SetPlaythroughId(3);
    Analytics::SetScenarioToken("lifting");
    // The sign of the value overrules the type passed in: -5 with Positive is sent as "negative".
    Analytics::FireScoreEvent("q1", "answer", -5, Analytics::ValueTypes::Positive, "quiz");
    ASSERT_TRUE(StepUntil([&] { return !Requests("/analytics/register/scheduleevent 200").empty(); }));
    const auto events = server.Query("SELECT body FROM events");
    ASSERT_THAT(events, SizeIs(1));
    EXPECT_EQ(events[0].Text("body"),
              R"({"EventData":{"Context":null,"ContextType":"quiz","Description":null,"Id":"q1","ScoreType":"answer",)"
              R"("Value":-5,"ValueType":"negative"},"EventName":"Score","PlaythroughId":3,"ScenarioId":"lifting",)"
              R"("ScheduleId":12,"UserId":1})");
}

using SurveyTest = EngineTest;

TEST_F(SurveyTest, OpensOnceUntilReset) {
    int opened = 0;
    // Counts the openings through the intercepted browser call.
    SystemBrowser::Intercept({this, [&] { ++opened; }});
    Analytics::Survey::Open();
    // An attempt without an address does not use up the one opening, so the next Open still works.
    EXPECT_EQ(log.Take("Survey.Url not set."), 1);

    Analytics::Survey::SetUrl("https://survey.example/");
    Analytics::Survey::Open();
    Analytics::Survey::Open();
    EXPECT_EQ(opened, 1);
    // Reset allows another opening and keeps the address, which is not set again here.
    Analytics::Survey::Reset();
    Analytics::Survey::Open();
    EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace Praxim
