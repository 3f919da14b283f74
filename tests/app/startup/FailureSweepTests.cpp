#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/settings/StartPage.h"
#include "app/shell/widgets/QuizImage.h"
#include "app/startup/PlaythroughCache.h"
#include "app/startup/SplashScreen.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/graphics/Image.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/AppTest.h"
#include "tests/support/Faults.h"
#include "tests/support/ForkedRun.h"
#include "tests/support/QueueOnDisk.h"

namespace Praxim {
namespace {

using Server::Fault;

/// No sweep goes on for ever, whatever the application does.
constexpr int MostRequests = 60;

/// The whole application, signed in by token, while the Nth request from some moment on fails, for each N in turn.
class SweepTest : public AppTest {
protected:
    void SetUp() override {
        // Each failed request is logged as an error, with its address.
        log.Allow(server.Address());
        AppTest::SetUp();
    }

    /// Boots on the data folder with the account's token, and, with a stalled request in store, lets the clock run
    /// ahead of a server that stays silent.
    void BootSignedIn(bool stalling) {
        std::erase_if(arguments, [](const std::string& argument) { return argument.starts_with("accessToken="); });
        arguments.push_back("accessToken=" + server.Token());
        Boot();
        if (stalling) RunAheadOfStalls();
    }

    static bool AtHome() {
        return User::IsLoggedIn() && SignInEnded() && QuizGUI::Instance().CurrentPage().As<StartPage>();
    }
    /// A failed sign-in says why, and a tap tries again.
    static bool ShowsFailure() {
        return LoadingWindow::Exists() && LoadingWindow::Instance().IsClickToHide() && Person::Sees("@TapToClose");
    }

    /// Steps until the sign-in under way ends at home, or at a message whose tap, with the server healed, tries again
    /// and ends there. Returns whether the failure in store was never reached.
    bool EndsAtHome() {
        EXPECT_TRUE(StepUntil([] { return AtHome() || ShowsFailure(); }, 120)) << Sight::Dump();
        const bool beyond = server.Heal();
        if (ShowsFailure()) {
            user.Tap("@LoadingWindow/background");
            EXPECT_TRUE(StepUntil(&AtHome, 60)) << Sight::Dump();
        }
        return beyond;
    }

    /// Quits, and empties the data folder, as a device is before its first start.
    void EmptyTheDevice() {
        engine.reset();
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path())) {
            std::filesystem::remove_all(entry.path());
        }
    }

    /// Boots on an empty data folder, as the first start on a device does.
    void BootAfresh(bool stalling) {
        EmptyTheDevice();
        BootSignedIn(stalling);
        Preferences::Current().SetString("Language", "english");
    }

    /// The stopped playthroughs on the backend.
    std::vector<StoredPlaythrough> Stopped() const {
        std::vector<StoredPlaythrough> stopped = server.Playthroughs();
        std::erase_if(stopped, [](const StoredPlaythrough& play) { return play.State != "stopped"; });
        return stopped;
    }

    /// Once a run signed in with a healthy server has sent what waited, the backend holds exactly `plays` stopped
    /// playthroughs of the scenario, each with its whole score, and nothing waits in the queue.
    void ExpectReported(size_t plays, const SampleScenario& scenario = FirstDay) {
        const auto queueEmpty = [] {
            return !PlaythroughCache::Instance().HasPlayer() ||
                   PlaythroughCache::Instance().PlayerData().UnresolvedPlaythroughRecords.empty();
        };
        EXPECT_TRUE(StepUntil([&] { return queueEmpty() && Stopped().size() >= plays; }));
        StepSeconds(2);
        const std::vector<StoredPlaythrough> stopped = Stopped();
        EXPECT_EQ(stopped.size(), plays);
        for (const StoredPlaythrough& play : stopped) {
            EXPECT_EQ(play.Scenario, scenario.token);
            EXPECT_EQ(play.Score, scenario.score);
            EXPECT_EQ(play.Correct, scenario.correct);
            EXPECT_EQ(play.Questions, scenario.questions);
        }
    }

    /// The same on a new run signed in with a healthy server, which keeps stalling requests in store when asked to.
    void ExpectReportedAfterARestart(size_t plays, const SampleScenario& scenario = FirstDay, bool stalling = false) {
        BootSignedIn(stalling);
        AwaitSignIn();
        ExpectReported(plays, scenario);
    }

    /// Steps until the game's report has reached the backend or the queue, and the requests after it are done.
    bool AwaitReport() {
        const Ref<QuizGame> game = QuizMaster::Instance().CurrentGame;
        const bool settled = StepUntil(
            [&] { return game && game->StopPlaythroughPromise() && !game->StopPlaythroughPromise()->IsPending(); });
        StepSeconds(3);
        return settled;
    }

    /// What the device counts of a scenario.
    struct Progress {
        int Tries = 0;
        int TotalScore = 0;
        int TotalAnswers = 0;

        Progress After(const SampleScenario& scenario) const {
            return {Tries + 1, TotalScore + scenario.score, TotalAnswers + scenario.questions};
        }
        bool operator==(const Progress&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Progress& progress) {
            return out << progress.Tries << " tries, " << progress.TotalScore << " points, " << progress.TotalAnswers
                       << " answers";
        }
    };

    static Progress ProgressOf(const SampleScenario& scenario) {
        const ScenarioPlayerData& data = ScenarioData::Data()->GetScenario(scenario.token)->PlayerData;
        return {data.Tries, data.TotalScore, data.TotalAnswers};
    }
};

class PlaySweepTest : public SweepTest, public testing::WithParamInterface<FaultKind> {
protected:
    /// Plays the scenario again and again, the Nth request of the Nth play failing, until a play fails no request.
    void Sweep(const SampleScenario& scenario) {
        const bool stalling = GetParam().fault == Fault::Stalled;
        if (stalling) RunAheadOfStalls();
        size_t plays = 0;
        for (int n = 1; n <= MostRequests; ++n) {
            SCOPED_TRACE(testing::Message() << "request " << n << " of the play");
            const Progress before = ProgressOf(scenario);
            server.Fail("", GetParam().fault, 1, n - 1);
            ASSERT_NO_THROW(PlayToItsResult(scenario)) << Sight::Dump();
            ++plays;
            EXPECT_TRUE(AwaitReport());
            const bool beyondThePlay = server.Heal();
            // Back in the foreground, a report that waits is sent; the play still counts once on the device.
            engine->SetPaused(true);
            engine->SetPaused(false);
            StepSeconds(3);
            EXPECT_EQ(ProgressOf(scenario), before.After(scenario));

            // The next play is on a new run, with a healthy server.
            ExpectReportedAfterARestart(plays, scenario, stalling);
            if (beyondThePlay || HasFailure()) return;
        }
        FAIL() << "A play sends more than " << MostRequests << " requests";
    }
};

TEST_P(PlaySweepTest, APlayWhoseNthRequestFailsIsReportedOnceWithItsScore) {
    Sweep(FirstDay);
}

// The actor's bundle that cannot be had leaves the driver to the packaged character.
TEST_P(PlaySweepTest, AConversationWhoseNthRequestFailsIsReportedOnceWithItsScore) {
    log.Allow("could not be downloaded");
    log.Allow("did not arrive in time");
    Sweep(DamagedPallet);
}

// The visitor's conversation sits between two statements.
TEST_P(PlaySweepTest, AConversationBetweenQuestionsWhoseNthRequestFailsIsReportedOnceWithItsScore) {
    log.Allow("could not be downloaded");
    log.Allow("did not arrive in time");
    Sweep(DockVisitor);
}

// The 3D scenario, its set walked through its mission to the result.
TEST_P(PlaySweepTest, AShiftOnTheFloorWhoseNthRequestFailsIsReportedOnceWithItsScore) {
    Sweep(FirstShift);
}

INSTANTIATE_TEST_SUITE_P(, PlaySweepTest, testing::ValuesIn(FaultKinds), &NameOf);

class SignInSweepTest : public SweepTest, public testing::WithParamInterface<FaultKind> {
protected:
    /// A play of the first scenario that waits to be reported.
    static PlaythroughRecord WholeFirstDay() {
        PlaythroughRecord record;
        record.ScenarioToken = "first-day";
        record.Questions = "first-day-1,first-day-2,first-day-3,first-day-4";
        record.Score = 550;
        record.CorrectQuestions = 4;
        record.PercentCorrect = 100;
        record.NumQuestions = 4;
        return record;
    }
};

// Each sign-in has a play of the last run to report.
TEST_P(SignInSweepTest, ASignInWhoseNthRequestFailsEndsAtHomeOrAtAMessageThatTriesAgain) {
    const bool stalling = GetParam().fault == Fault::Stalled;
    size_t plays = 0;
    for (int n = 1; n <= MostRequests; ++n) {
        SCOPED_TRACE(testing::Message() << "request " << n << " of the sign-in");
        PlaythroughCache::Instance().ArchivePlaythrough(WholeFirstDay());
        ++plays;
        server.Fail("", GetParam().fault, 1, n - 1);
        BootSignedIn(stalling);
        const bool beyondTheSignIn = EndsAtHome();
        if (HasFailure()) return;
        // Whatever the upload could not send waits for the next sign-in.
        EXPECT_LE(Stopped().size(), plays);
        if (beyondTheSignIn) {
            return ExpectReportedAfterARestart(plays);
        }
    }
    FAIL() << "A sign-in sends more than " << MostRequests << " requests";
}

INSTANTIATE_TEST_SUITE_P(, SignInSweepTest, testing::ValuesIn(FaultKinds), &NameOf);

/// The first sign-in asks only to read, so that a request refused and one carried out with its answer lost are the same
/// to it.
class FirstSignInSweepTest : public SweepTest, public testing::WithParamInterface<FaultKind> {};

// The first sign-in on the device, which also fetches the whole module. What it cannot fetch is missing, and said so.
TEST_P(FirstSignInSweepTest, AFirstSignInWhoseNthRequestFailsEndsAtHomeOrAtAMessageThatTriesAgain) {
    log.Allow("MissingResourceException");
    log.Allow("Downloading Avatar");
    const bool stalling = GetParam().fault == Fault::Stalled;
    for (int n = 1; n <= MostRequests; ++n) {
        SCOPED_TRACE(testing::Message() << "request " << n << " of the first sign-in");
        server.Fail("", GetParam().fault, 1, n - 1);
        BootAfresh(stalling);
        const bool beyondTheSignIn = EndsAtHome();
        if (HasFailure()) return;
        if (beyondTheSignIn) return;
    }
    FAIL() << "A first sign-in sends more than " << MostRequests << " requests";
}

INSTANTIATE_TEST_SUITE_P(, FirstSignInSweepTest, testing::ValuesIn(std::span(FaultKinds).subspan(1)), &NameOf);

TEST_F(SweepTest, TryingAgainAfterAFirstStartWithoutTheVersionListFetchesItAgain) {
    log.Allow("MissingResourceException");
    server.Fail("GET /data-prod/sample/safety/Versions.xml", Fault::Error);
    BootAfresh(false);
    ASSERT_TRUE(StepUntil(&ShowsFailure)) << Sight::Dump();
    user.Tap("@LoadingWindow/background");
    EXPECT_TRUE(StepUntil(&AtHome)) << Sight::Dump();
    EXPECT_THAT(Requests("Versions.xml 200"), testing::SizeIs(2));
    // The home page was made while nothing could be had: its picture is asked for again.
    const Ref<QuizImage> picture = Find<QuizImage>();
    EXPECT_TRUE(StepUntil([&picture] { return picture->GetComponent<Image>()->GetSprite() != nullptr; }));
}

// A newcomer's first start whose sign-in fails: nothing stands behind the message, and its retry connects again and
// asks what a first start asks, the language and the department, on its way to the training.
TEST_F(SweepTest, ARetryAfterAFailedFirstStartConnectsAgainAndOnboardsAsTheFirstStartWould) {
    log.Allow("users/me");
    server.Fail("GET /api/v1/users/me", Fault::Error);
    EmptyTheDevice();
    std::erase_if(arguments, [](const std::string& argument) { return argument.starts_with("accessToken="); });
    arguments.push_back("accessToken=" + server.Token("newcomer"));
    Boot();
    ASSERT_TRUE(StepUntil(&ShowsFailure)) << Sight::Dump();
    EXPECT_FALSE(QuizGUI::Instance().CurrentPage()) << "a home page with nobody on it";

    user.Tap("@LoadingWindow/background");
    const Ref<SplashScreen> splash = Find<SplashScreen>();
    EXPECT_TRUE(splash->IsVisible());
    user.WaitFor("Connecting*");
    EXPECT_FALSE(QuizGUI::Instance().CurrentPage());
    user.Tap("Norsk");
    user.Tap("@Close");
    user.WaitFor("Hvor jobber du?");
    EXPECT_FALSE(QuizGUI::Instance().CurrentPage().As<StartPage>());
    user.Tap("@Department");
    user.Tap("Logistics");
    user.Tap("@Position");
    user.Tap("Forklift driver");
    user.Tap("Bekreft");
    user.WaitFor("Personvernerklæring");
    EXPECT_EQ(User::Info()->Username, "newcomer");
}

TEST_F(SweepTest, ScenariosThatAFirstSignInCouldNotFetchAreAskedForAgainFromThePlayButton) {
    log.Allow("MissingResourceException");
    server.Fail("GET /data-prod/sample/safety/Texts/Scenarios.xml", Fault::Error);
    BootAfresh(false);
    ASSERT_TRUE(StepUntil(&AtHome)) << Sight::Dump();
    user.Tap("@PlayButton");
    user.WaitFor("We could not reach the server. Check your connection and try again.");
    user.Tap("Try again");
    user.WaitUntilAbsent("Try again");
    user.Tap("@PlayButton");
    user.Tap("Loading dock");
    user.WaitFor("Your first day");
}

/// The application runs in a process of its own, which is killed outright at the Nth request of its play: while the
/// request is in flight, or once the server has carried it out.
class KillSweepTest : public SweepTest, public testing::WithParamInterface<FaultKind> {
protected:
    void Sweep(const SampleScenario& scenario) {
        size_t plays = 0;
        for (int n = 1; n <= MostRequests; ++n) {
            SCOPED_TRACE(testing::Message() << "request " << n << " of the play");
            engine.reset();
            const auto prepare = [this](const ForkedRun::Tell& tell) {
                BootSignedIn(false);
                AwaitSignIn();
                // Said once the result page has kept the play in the queue's file, before anything is sent. The file
                // is written on a thread of its own, which says so.
                auto ended = std::make_shared<std::atomic<bool>>(false);
                EventBus::Subscribe<ScenarioEvent::End>({this, [ended] { *ended = true; }});
                Logger::AddListener({this, [ended, tell](const LogEntry& entry) {
                                         if (entry.text.starts_with("Unresolved Playthroughs saved to") &&
                                             ended->exchange(false)) {
                                             tell(ForkedRun::Kept);
                                         }
                                     }});
            };
            const auto play = [&](const ForkedRun::Tell&) {
                PlayToItsResult(scenario);
                AwaitReport();
            };
            const auto said = ForkedRun::KillAtFailure(
                prepare, play, [&] { server.Fail("", GetParam().fault, 1, n - 1); },
                [this] { return server.FailuresToCome(); });
            ASSERT_NE(said, ForkedRun::Stuck);

            const bool beyondThePlay = server.Heal();
            const bool onTheBackend = Stopped().size() > plays;
            BootSignedIn(false);
            const bool queued = std::ranges::any_of(QueueOnDisk(dataFolder.Path()), [&](const PlaythroughRecord& kept) {
                return kept.ScenarioToken == scenario.token;
            });
            // A play that has shown its result is kept. One that has not yet said so may be kept all the same: the kill
            // can land once its file is on disk and before the run has heard of it.
            if (said == ForkedRun::Kept || said == ForkedRun::Done) EXPECT_TRUE(queued || onTheBackend);
            plays += queued || onTheBackend;
            AwaitSignIn();
            ExpectReported(plays, scenario);
            if (beyondThePlay || HasFailure()) return;
        }
        FAIL() << "A play sends more than " << MostRequests << " requests";
    }
};

TEST_P(KillSweepTest, APlayKilledAtItsNthRequestIsReportedOnceAfterARestart) {
    Sweep(FirstDay);
}

TEST_P(KillSweepTest, AConversationKilledAtItsNthRequestIsReportedOnceAfterARestart) {
    log.Allow("could not be downloaded");
    log.Allow("did not arrive in time");
    Sweep(DockVisitor);
}

TEST_P(KillSweepTest, AShiftOnTheFloorKilledAtItsNthRequestIsReportedOnceAfterARestart) {
    Sweep(FirstShift);
}

INSTANTIATE_TEST_SUITE_P(, KillSweepTest,
                         testing::Values(FaultKind{"InFlight", Fault::Stalled}, FaultKind{"CarriedOut", Fault::Lost}),
                         &NameOf);

}  // namespace
}  // namespace Praxim
