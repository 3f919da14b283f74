/*
 * Drives the queue of unreported plays through archiving, uploading, confirming and restarting,
 * and compares it with the file on disk and with what the test server stored. The fixture signs a
 * learner in first, because the queue a test sees is that of the current user. An upload returns a
 * promise, so a test can change the queue or the user while it runs and await it afterwards. A
 * restart makes the next sign-in work from the file again.
 */
#include <algorithm>

#include "app/startup/PlaythroughCache.h"
#include "engine/platform/Files.h"
#include "framework/backend/user/User.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/storage/Crypto.h"
#include "tests/app/startup/StartupTest.h"
#include "tests/support/QueueOnDisk.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The percentage is a whole number, so 4 of 5 gives 400 / 5 = 80; questions must not be zero. Id
// keeps its default of -1, which marks a record the server has not numbered yet.
PlaythroughRecord Played(std::string scenario, int score, int correct = 3, int questions = 5) {
    PlaythroughRecord record;
    record.ScenarioToken = std::move(scenario);
    record.Questions = "q1,q2,q3,q4,q5";
    record.Score = score;
    record.CorrectQuestions = correct;
    record.PercentCorrect = correct * 100 / questions;
    record.NumQuestions = questions;
    return record;
}

class PlaythroughCacheTest : public StartupTest {
protected:
    // The order matters: a sign-in needs the started app, and the tests need the sign-in to have
    // finished before they touch the queue. Without a name, SignIn takes alex.
    void SetUp() override {
        StartupTest::SetUp();
        AwaitMoment();
        SignIn();
        AwaitMoment(AccessMoment::OnLoggedIn);
    }

    PlaythroughCache& Cache() { return PlaythroughCache::Instance(); }
    // Gives the list of whoever is signed in at the time of the call, so call it again after a
    // change of user instead of keeping the reference.
    std::vector<PlaythroughRecord>& Queue() { return Cache().PlayerData().UnresolvedPlaythroughRecords; }
    std::filesystem::path File() const { return QueueFile(dataFolder.Path()); }

    /// What a new run reads from the file.
    std::vector<PlaythroughRecord> QueueOnDisk() const { return Praxim::QueueOnDisk(dataFolder.Path()); }
};

TEST_F(PlaythroughCacheTest, AnUploadReportsEachRecordOnceAndKeepsWhatItCouldNot) {
    const Scenario& lifting = *ScenarioData::Data()->GetScenario("lifting");
    // Three records with three outcomes: the one with no scenario token is dropped with a log
    // line, the unknown scenario stays queued, and the known one is reported.
    Cache().ArchivePlaythrough(Played("", 10));
    Cache().ArchivePlaythrough(Played("retired", 20));
    Cache().ArchivePlaythrough(Played("lifting", 1200, 4));
    EXPECT_THAT(QueueOnDisk(), SizeIs(3));

    const Promise upload = Cache().UploadUnresolvedGames();
    // A second call during a running upload joins it by returning the same promise; a separate
    // upload could report the same records twice.
    EXPECT_EQ(Cache().UploadUnresolvedGames(), upload);
    Await(upload);
    log.Take("Uploading 3 playthroughs");
    log.Take("without a scenario");

    EXPECT_THAT(Queue(), ElementsAre(Field(&PlaythroughRecord::ScenarioToken, "retired")));
    EXPECT_THAT(QueueOnDisk(), SizeIs(1));
    ASSERT_THAT(server.Playthroughs(), SizeIs(1));
    EXPECT_EQ(server.Playthroughs()[0].State, "stopped");
    EXPECT_EQ(server.Playthroughs()[0].Score, 1200);
    EXPECT_EQ(server.Playthroughs()[0].Correct, 4);
    // The reference was taken before the upload and still shows the new values, so the upload
    // updates the scenario in place.
    EXPECT_EQ(lifting.PlayerData.Highscore, 1200);
    EXPECT_EQ(lifting.PlayerData.Tries, 1);

    // What stays is tried again, and counted only once it is confirmed.
    Await(Cache().UploadUnresolvedGames());
    log.Take("Uploading 1 playthroughs");
    EXPECT_THAT(Queue(), SizeIs(1));
    EXPECT_EQ(lifting.PlayerData.Tries, 1);
}

TEST_F(PlaythroughCacheTest, AStopThatFailsIsAllThatIsSentAgain) {
    Cache().ArchivePlaythrough(Played("lifting", 900));
    // The fault is used up by one request, which lets the second upload below succeed without any
    // reset.
    server.Fail("PATCH /api/v1/playthroughs", Server::Fault::Error);
    Await(Cache().UploadUnresolvedGames());
    log.Take("Failed to stop cached playthrough");
    log.Take("Uploading");

    ASSERT_THAT(Queue(), SizeIs(1));
    // The start got through and only the stop failed. The id from the server is kept in memory and
    // on disk, so even a new run could finish this playthrough.
    const int id = Queue()[0].Id;
    EXPECT_GT(id, 0);
    EXPECT_EQ(QueueOnDisk().at(0).Id, id);

    Await(Cache().UploadUnresolvedGames());
    EXPECT_THAT(Queue(), IsEmpty());
    // One start request over both uploads: a record that already has an id goes straight to its
    // stop, which avoids a duplicate playthrough on the server.
    EXPECT_THAT(Requests("POST /api/v1/playthroughs"), SizeIs(1));
    ASSERT_THAT(server.Playthroughs(), SizeIs(1));
    EXPECT_EQ(server.Playthroughs()[0].Id, id);
    EXPECT_EQ(server.Playthroughs()[0].State, "stopped");
}

TEST_F(PlaythroughCacheTest, AHeldRecordIsLeftToWhoeverReportsIt) {
    const PlaythroughRecord mine = Played("lifting", 700);
    // Holding keeps uploads away from the record but still writes it to the file, so the play is
    // not lost if its caller never gets to report it.
    Cache().ArchivePlaythrough(mine, {.Held = true});
    Await(Cache().UploadUnresolvedGames());
    EXPECT_THAT(Requests("/playthroughs"), IsEmpty());
    EXPECT_THAT(QueueOnDisk(), SizeIs(1));

    Cache().ConfirmPlaythrough(mine);
    EXPECT_THAT(Queue(), IsEmpty());
    EXPECT_THAT(QueueOnDisk(), IsEmpty());

    // Confirmed after a change of user, it leaves the queue it was put in.
    Cache().ArchivePlaythrough(mine, {.Held = true});
    // The record sits in the queue of alex while robin is signed in, so confirming has to look
    // beyond the current user's queue.
    User::Logout();
    SignIn("robin");
    Cache().ConfirmPlaythrough(mine);
    EXPECT_THAT(QueueOnDisk(), IsEmpty());
    User::Logout();
    SignIn();

    // One that its caller could not report is taken by the next upload.
    Cache().ArchivePlaythrough(mine, {.Held = true});
    // Releasing lifts the hold and leaves the record queued, unlike confirming, which removes it.
    Cache().ReleasePlaythrough(mine);
    Await(Cache().UploadUnresolvedGames());
    log.Take("Uploading");
    EXPECT_THAT(server.Playthroughs(), SizeIs(1));
}

TEST_F(PlaythroughCacheTest, WhatIsArchivedDuringAnUploadStays) {
    Cache().ArchivePlaythrough(Played("lifting", 100));
    const Promise upload = Cache().UploadUnresolvedGames();
    // Arrives while the upload is under way. When the upload ends it must take out just what it
    // reported; clearing the whole queue would lose this play.
    Cache().ArchivePlaythrough(Played("escape-routes", 200));
    Await(upload);
    log.Take("Uploading");
    EXPECT_THAT(Queue(), ElementsAre(Field(&PlaythroughRecord::ScenarioToken, "escape-routes")));
    EXPECT_THAT(QueueOnDisk(), SizeIs(1));
}

TEST_F(PlaythroughCacheTest, AnUploadKeepsToTheQueueAndTokenOfItsOwnUser) {
    Cache().ArchivePlaythrough(Played("lifting", 100));
    const Promise upload = Cache().UploadUnresolvedGames();
    // The switch happens before the upload is awaited. Had it used the current user's token, the
    // 100 would be stored under robin; had it used the current queue, the 300 would be gone.
    User::Logout();
    SignIn("robin");
    AwaitMoment(AccessMoment::OnLoggedIn);
    Cache().ArchivePlaythrough(Played("lifting", 300));
    Await(upload);
    log.Take("Uploading");

    EXPECT_THAT(server.Playthroughs("alex"), ElementsAre(Field(&StoredPlaythrough::Score, 100)));
    EXPECT_THAT(server.Playthroughs("robin"), IsEmpty());
    EXPECT_THAT(Queue(), ElementsAre(Field(&PlaythroughRecord::Score, 300)));
}

TEST_F(PlaythroughCacheTest, APlayCountsOnceWhereverTheProgressOfTheNextStartComesFrom) {
    // Played offline: the game counted it on the device as it ended.
    Cache().ArchivePlaythrough(Played("lifting", 1200, 4), {.Counted = true});
    // Looks the scenario up at each call, as the restarts in between may replace the data.
    const auto tries = [] { return ScenarioData::Data()->GetScenario("lifting")->PlayerData.Tries; };
    const auto restart = [this] {
        Restart();
        AwaitMoment();
        SignIn();
        AwaitMoment(AccessMoment::OnLoggedIn);
    };

    // An offline start restores the progress of the device, which holds it; a later upload does not count it again.
    restart();
    // Stands in for the restored progress and holds the same play: 4 correct, one try, 1200
    // points, 80 percent.
    ScenarioData::Data()->GetScenario("lifting")->UpdatePlayerData(4, 1, 1200, 80);
    // Tells the cache that counted records are already part of the progress. Tries therefore stay
    // at 1 instead of going to 2, even though the first stop fails and the record is sent again.
    Cache().ProgressRestoredFromDevice();
    server.Fail("PATCH /api/v1/playthroughs", Server::Fault::Error);
    Await(Cache().UploadUnresolvedGames());
    log.Take("Failed to stop cached playthrough");
    Await(Cache().UploadUnresolvedGames());
    log.Take("Uploading");
    EXPECT_EQ(tries(), 1);

    // The backend's progress does not hold a play whose stop never reached it: the upload counts it.
    Cache().ArchivePlaythrough(Played("lifting", 900, 2), {.Counted = true});
    restart();
    Cache().ProgressReceivedFromBackend();
    Await(Cache().UploadUnresolvedGames());
    log.Take("Uploading");
    EXPECT_EQ(tries(), 1);
    EXPECT_THAT(Queue(), IsEmpty());
}

TEST_F(PlaythroughCacheTest, ARecordNumberedAfterItsOwnerSignedOutKeepsItsIdInTheirQueue) {
    const PlaythroughRecord mine = Played("lifting", 700);
    Cache().ArchivePlaythrough(mine, {.Held = true});
    User::Logout();
    SignIn("robin");
    // The server's number arrives while robin is signed in, and must reach the record of alex
    // without adding anything to robin's queue.
    Cache().RenumberPlaythrough(mine, 42);
    EXPECT_THAT(Queue(), IsEmpty());
    Cache().ArchivePlaythrough(Played("lifting", 300));

    // The caller's record still has -1, so the release uses a copy that carries the new number.
    PlaythroughRecord numbered = mine;
    numbered.Id = 42;
    Cache().ReleasePlaythrough(numbered);
    User::Logout();
    SignIn();
    EXPECT_THAT(Queue(), ElementsAre(Field(&PlaythroughRecord::Id, 42)));
    // The file holds the queues of both users: 42 from alex and the unsent -1 from robin, while
    // Queue() shows the first alone.
    EXPECT_THAT(QueueOnDisk(), ElementsAre(Field(&PlaythroughRecord::Id, 42), Field(&PlaythroughRecord::Id, -1)));
}

TEST_F(PlaythroughCacheTest, AFileThatCannotBeReadIsSetAsideAndNotOverwritten) {
    Restart();
    // Written after the restart and before the sign-in, so that the new run meets this text when
    // it loads its queue.
    Files::Write(File(), "not a queue");
    AwaitMoment();
    SignIn();
    // Archiving saves the file, which would wipe out the unreadable text had it not been moved to
    // the name ending in .damaged first.
    Cache().ArchivePlaythrough(Played("lifting", 100));
    EXPECT_EQ(
        log.Take("The queue of unreported results cannot be read, and has been set aside: The text is not Base64"), 1);
    EXPECT_THAT(QueueOnDisk(), SizeIs(1));
    EXPECT_EQ(Files::Read(File().string() + ".damaged"), "not a queue");
}

TEST_F(PlaythroughCacheTest, TheFileIsReadWhicheverWayItWasWritten) {
    Cache().ArchivePlaythrough(Played("lifting", 100));
    const std::string encrypted = Files::Read(File());

    Restart();
    Files::Write(File(), Crypto::Decrypt(encrypted));
    AwaitMoment();
    SignIn();
    EXPECT_THAT(Queue(), SizeIs(1));

    Restart();
    Files::Write(File(), encrypted);
    AwaitMoment();
    SignIn();
    Cache().encrypt = false;
    EXPECT_THAT(Queue(), SizeIs(1));
    EXPECT_EQ(log.Take("read the other way"), 1);
    // Saving follows the flag and not the form that was read, so the encrypted file becomes plain
    // XML here.
    Cache().SaveToDisk();
    EXPECT_TRUE(Files::Read(File()).starts_with("<?xml"));
}

TEST(PlaythroughRecordTest, ScoresAndText) {
    PlaythroughRecord record = Played("lifting", 1200, 4);
    record.Id = 42;
    const auto& scores = record.GetScores(false);
    ASSERT_THAT(scores, SizeIs(2));
    EXPECT_EQ(scores[0], (PlaythroughScore{.Token = "score", .AffectsHighScore = true, .Total = 1200}));
    EXPECT_EQ(scores[1],
              (PlaythroughScore{.Token = "correct_answers", .AffectsPercentage = true, .Max = 5, .Total = 4}));
    // The scores are built once and kept: false still returns the total of 1200, and true rebuilds
    // them from the changed field.
    record.Score = 1;
    EXPECT_EQ(record.GetScores(false)[0].Total, 1200);
    EXPECT_EQ(record.GetScores(true)[0].Total, 1);

    const std::string text = record.ToString();
    EXPECT_THAT(text, HasSubstr("Id: 42\nHasStartedPlaythrough: True\nScenarioId: 0\nScenarioToken: lifting\n"));
    // The total begins 40 characters after the token, 5 letters and 35 spaces, and the next value
    // 40 after the total. The total is 1 because of the rebuild above.
    EXPECT_THAT(text, HasSubstr("score" + std::string(35, ' ') + "1" + std::string(39, ' ') + "0"));
    EXPECT_TRUE(text.ends_with("\n" + std::string(61, '-')));
    // Both have 1 point and 4 correct of 5, but one was given an id, so matching results alone do
    // not make two records equal.
    EXPECT_TRUE(record.Equal(Played("lifting", 1, 4)) == false);
}

}  // namespace
}  // namespace Praxim
