#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/duel/DuelOutbox.h"
#include "app/duel/DuelPages.h"
#include "tests/app/duel/DuelTest.h"
#include "tests/support/Faults.h"
#include "tests/support/ForkedRun.h"

namespace Praxim {
namespace {

using Server::Fault;
using Json = nlohmann::json;

/// The fault's name; the duel's codes have a `NameOf` too.
constexpr auto FaultName = [](const testing::TestParamInfo<FaultKind>& info) { return NameOf(info); };

constexpr int MostRequests = 20;

class DuelSweep : public Duels, public testing::WithParamInterface<FaultKind> {
protected:
    void SetUp() override {
        log.Allow(server.Address());
        log.Allow("error_btl_");
        Duels::SetUp();
    }

    void Forget() {
        server.Query(
            "DELETE FROM duel_rewards WHERE duel_id IN (SELECT id FROM duels WHERE recipient_id IN (1, 2) AND "
            "issuer_id IN (1, 2))");
        server.Query("DELETE FROM duels WHERE recipient_id IN (1, 2) AND issuer_id IN (1, 2)");
    }

    /// Runs `attempt` with the duel's own request failing, and then with the Nth request of every kind failing, for
    /// each N until the failure is never reached. The requests of a play overlap, so that the duel's own may come
    /// after the last one that a count reaches. `attempt` plans the failure and returns whether it was never reached.
    void Sweep(const std::string& own, const std::function<bool(const std::string& request, int spared)>& attempt) {
        {
            SCOPED_TRACE("the duel's own request");
            attempt(own, 0);
        }
        for (int n = 1; n <= MostRequests && !HasFailure(); ++n) {
            SCOPED_TRACE(testing::Message() << "request " << n);
            if (attempt("", n - 1)) return;
        }
        if (!HasFailure()) FAIL() << "A duel sends more than " << MostRequests << " requests";
    }

    /// Robin's challenge of one question worth 100 to him, as alex receives it.
    Json OneQuestionFromRobin() {
        return ChallengeFromRobin(
            Json::array({{{"player_id", Robin},
                          {"resource_id", "blocked-exit"},
                          {"score_items", Json::array({{{"amount", 100}, {"type", "Normal"}, {"duration", 2.5}}})}}}));
    }

    /// A new run with a healthy server, which sends what the last one kept.
    void Restart() {
        arguments.push_back("accessToken=" + server.Token());
        Boot();
        if (stalling) RunAheadOfStalls();
        AwaitSignIn();
        EXPECT_TRUE(StepUntil([] { return DuelOutbox::Instance().Pending().empty(); }));
        StepSeconds(2);
    }

    /// Whether each run, the restarts' too, lets the clock run ahead of a stalled request.
    bool stalling = false;
};

TEST_P(DuelSweep, AChallengeWhoseNthRequestFailsIsCreatedOnce) {
    stalling = GetParam().fault == Fault::Stalled;
    if (stalling) RunAheadOfStalls();
    Sweep("POST /api/v1/challenges", [this](const std::string& request, int spared) {
        server.Fail(request, GetParam().fault, 1, spared);
        EXPECT_NO_THROW(Issue());
        EXPECT_NO_THROW(PlayTheDuel());
        const bool beyond = server.Heal();
        Restart();
        const auto duels = DuelsOf(Alex);
        EXPECT_EQ(duels.size(), 1u);
        if (duels.empty()) return beyond;
        EXPECT_EQ(Points(duels[0].Text("issuer_questions")), 550);
        // Robin answers, so that the next challenge between the two may be sent.
        Api("PATCH",
            fmt::format("/challenges/resolve?recipientId={}&recordId={}&scheduleId=35", Robin, duels[0].Number("id")),
            "robin", {{"questions", Json::array()}});
        Forget();
        return beyond;
    });
}

TEST_P(DuelSweep, AnAnswerWhoseNthRequestFailsResolvesTheChallengeOnce) {
    stalling = GetParam().fault == Fault::Stalled;
    if (stalling) RunAheadOfStalls();
    Sweep("PATCH /api/v1/challenges/resolve", [this](const std::string& request, int spared) {
        const auto received = OneQuestionFromRobin();
        server.Fail(request, GetParam().fault, 1, spared);
        EXPECT_NO_THROW(Answer(received));
        EXPECT_NO_THROW(PlayTheDuel());
        const bool beyond = server.Heal();
        Restart();
        const auto duels = DuelsOf(Robin);
        EXPECT_EQ(duels.size(), 1u);
        if (!duels.empty()) {
            EXPECT_EQ(Points(duels[0].Text("recipient_questions")), 550);
            EXPECT_FALSE(duels[0].Text("resolved_at").empty());
            // Each side is handed its outcome once.
            EXPECT_EQ(duels[0].Number("rewards"), 2);
        }
        Forget();
        return beyond;
    });
}

INSTANTIATE_TEST_SUITE_P(, DuelSweep, testing::ValuesIn(FaultKinds), FaultName);

/// The application runs in a process of its own, which is killed outright at the Nth request of the challenge: while
/// the request is in flight, or once the server has carried it out.
class DuelKillSweep : public DuelSweep {
protected:
    void SetUp() override {
        log.Allow(server.Address());
        log.Allow("error_btl_");
        // Each run boots in the process that plays it.
    }

    struct Killed {
        /// Whether the duel's result was kept on the device before the kill.
        bool kept;
        /// Whether the planned failure was never reached.
        bool beyond;
    };

    /// Signs in and plays the duel that `start` sets up, in a process of its own that is killed at the planned
    /// failure; then restarts here with a healthy server.
    Killed PlayKilled(const std::string& request, int spared, const std::function<void()>& start) {
        engine.reset();
        const auto prepare = [&](const ForkedRun::Tell& tell) {
            Launch();
            // Said once the result is kept on the device, before it is sent.
            Logger::AddListener({this, [tell](const LogEntry& entry) {
                                     if (entry.text.starts_with("Kept a duel on")) tell(ForkedRun::Kept);
                                 }});
            start();
        };
        const auto play = [this](const ForkedRun::Tell&) { PlayTheDuel(); };
        const auto said = ForkedRun::KillAtFailure(
            prepare, play, [&] { server.Fail(request, GetParam().fault, 1, spared); },
            [this] { return server.FailuresToCome(); });
        EXPECT_NE(said, ForkedRun::Stuck);
        const bool beyond = server.Heal();
        Restart();
        return {said == ForkedRun::Kept || said == ForkedRun::Done, beyond};
    }
};

TEST_P(DuelKillSweep, AChallengeKilledAtItsNthRequestIsCreatedOnceAfterARestart) {
    Sweep("POST /api/v1/challenges", [this](const std::string& request, int spared) {
        const Killed killed = PlayKilled(request, spared, [this] { Issue(); });
        // A duel counts once its result was kept on the device; one killed before is not there at all.
        const auto duels = DuelsOf(Alex);
        EXPECT_EQ(duels.size(), killed.kept ? 1u : 0u);
        if (killed.kept && !duels.empty()) EXPECT_EQ(Points(duels[0].Text("issuer_questions")), 550);
        Forget();
        engine.reset();
        return killed.beyond;
    });
}

TEST_P(DuelKillSweep, AnAnswerKilledAtItsNthRequestResolvesTheChallengeOnceAfterARestart) {
    Sweep("PATCH /api/v1/challenges/resolve", [this](const std::string& request, int spared) {
        engine.reset();
        const auto received = OneQuestionFromRobin();
        const Killed killed = PlayKilled(request, spared, [&] { Answer(received); });
        // The challenge is resolved once its answer was kept on the device, with each side handed its outcome once;
        // one killed before is still open.
        const auto duels = DuelsOf(Robin);
        EXPECT_EQ(duels.size(), 1u);
        if (!duels.empty()) {
            EXPECT_EQ(duels[0].Text("resolved_at").empty(), !killed.kept);
            if (killed.kept) {
                EXPECT_EQ(Points(duels[0].Text("recipient_questions")), 550);
                EXPECT_EQ(duels[0].Number("rewards"), 2);
            }
        }
        Forget();
        engine.reset();
        return killed.beyond;
    });
}

INSTANTIATE_TEST_SUITE_P(, DuelKillSweep,
                         testing::Values(FaultKind{"InFlight", Fault::Stalled}, FaultKind{"CarriedOut", Fault::Lost}),
                         FaultName);

}  // namespace
}  // namespace Praxim
