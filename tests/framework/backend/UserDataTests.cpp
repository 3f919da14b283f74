/*
 * Tests how per-user key and value data is loaded at sign-in, changed locally, uploaded with a
 * delay, and kept in the device's preferences until an upload succeeds. The tests write the
 * backend's row directly, step time forward and wait for the upload's log entry before reading the
 * row back. They cover which side wins when both have data, failures on either side, and changes
 * made offline or by different users.
 */
#include <map>
#include <vector>

#include "engine/platform/Preferences.h"
#include "framework/backend/model/SerializableTagSet.h"
#include "tests/framework/backend/BackendTest.h"

namespace Praxim {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

using Values = std::map<std::string, std::string>;

// Gives user 1 known data before any sign-in, so that the first load already finds "kept".
class UserDataTest : public BackendTest {
protected:
    // The preference that holds changes not yet uploaded. Its presence shows that something still
    // waits to be sent.
    static constexpr auto BackupKey = "OnlinePrefsBackup1";
    // The time stamp puts the day first, so this is 1 June. The copies dated 31/05 and 02/06 fall
    // just before and after it.
    static constexpr auto OldData = R"({"timeStamp": "01/06/2020 12:00:00.000", "names": ["kept"], "values": ["old"]})";

    void SetUp() override {
        BackendTest::SetUp();
        Store(OldData);
    }

    // Goes straight to the database, so the client does not know of the change until it loads
    // again.
    void Store(const std::string& json) { server.Query("UPDATE users SET prefs = ? WHERE id = 1", {json}); }

    // Reads the row without the client's help. If deserializing yields no set, the result is an
    // empty map.
    Values Stored(int userId = 1) {
        const std::string json = server.Query("SELECT prefs FROM users WHERE id = ?", {userId}).at(0).Text("prefs");
        const auto set = JsonConverter::Deserialize<SerializableTagSet>(json).value_or(SerializableTagSet());
        Values values;
        for (const std::string& name : set.Names) values[name] = set.Find(name).value();
        return values;
    }

    void AwaitUpload() {
        // Take uses up the entries it counts, so a second call waits for a further upload.
        ASSERT_TRUE(StepUntil([&] { return log.Take("Saved LocalPrefs to server!") > 0; }));
    }
    std::vector<std::string> Uploads() const { return Requests("POST /api/v1/users/me/prefs"); }
};

TEST_F(UserDataTest, QuickChangesMakeOneUploadAndComeBackTyped) {
    SignIn();
    // Ten changes over two seconds, followed by three more, must still be collected into one
    // upload.
    for (int count = 1; count <= 10; ++count) {
        User::Data().SetInt("count", count);
        StepSeconds(0.2);
    }
    User::Data().SetBool("known", true);
    User::Data().SetFloat("share", 0.1f);
    User::Data().Set("list", std::vector{1, 2});
    EXPECT_THAT(Uploads(), IsEmpty());
    AwaitUpload();
    // Longer than the five-second retry interval, so a needless second upload would show up here.
    StepSeconds(6);
    EXPECT_THAT(Uploads(), SizeIs(1));
    EXPECT_EQ(Stored(),
              (Values{{"kept", "old"}, {"count", "10"}, {"known", "True"}, {"share", "0.1"}, {"list", "[1,2]"}}));

    // After a restart the values have to come from the backend, which stores them as text, and be
    // converted back to their types.
    Restart();
    SignIn();
    IUserData& data = User::Data();
    EXPECT_EQ(data.GetInt("count"), 10);
    EXPECT_TRUE(data.GetBool("known"));
    EXPECT_EQ(data.GetFloat("share"), 0.1f);
    EXPECT_EQ(data.Get<std::vector<int>>("list"), (std::vector{1, 2}));
    EXPECT_EQ(data.GetInt("missing", 7), 7);
    // A stored value that does not fit the type throws. The default is for missing keys.
    EXPECT_THROW(data.GetInt("kept"), FormatException);
}

TEST_F(UserDataTest, AChangeDuringAnUploadIsUploadedToo) {
    SignIn();
    User::Data().SetInt("first", 1);
    // Starts the upload now. No time is stepped before the next change, so that change misses this
    // upload and needs a second one.
    User::Data().Save();
    User::Data().SetInt("second", 2);
    AwaitUpload();
    AwaitUpload();
    EXPECT_EQ(Stored().at("second"), "2");
}

TEST_F(UserDataTest, AFailedUploadIsKeptOnTheDeviceAndTriedEveryFiveSeconds) {
    SignIn();
    AwaitMoment(AccessMoment::OnLoggedIn);
    SetOnline(false);
    User::Data().SetInt("new", 1);
    StepSeconds(8);
    // Offline, that is no error: the copy waits for the network.
    EXPECT_THAT(log.Texts(LogKind::Error), testing::IsEmpty());
    // Two failures fit into eight seconds: the first attempt and one repeat five seconds later.
    EXPECT_EQ(log.Take("Saving LocalPrefs failed"), 2);
    EXPECT_TRUE(Preferences::Current().HasKey(BackupKey));

    SetOnline(true);
    AwaitUpload();
    EXPECT_EQ(Stored().at("new"), "1");
    EXPECT_FALSE(Preferences::Current().HasKey(BackupKey));
}

TEST_F(UserDataTest, TheLaterOfCopyAndBackendWins) {
    // The losing copy comes first, because the winning one overwrites the "old" value that the
    // first pass expects.
    for (const auto& [day, winner] : {std::pair{"31/05", "old"}, {"02/06", "copy"}}) {
        Preferences::Current().SetString(
            BackupKey,
            std::string(R"({"Names":["kept"],"Values":["copy"],"TimeStamp":")") + day + "/2020 12:00:00.000\"}");
        SignIn();
        EXPECT_EQ(User::Data().GetString("kept"), winner);
        StepSeconds(2);
        EXPECT_EQ(Stored().at("kept"), winner);
        User::Logout();
    }
}

TEST_F(UserDataTest, UnsentChangesWaitForTheirOwnUser) {
    // Another device's clock is far ahead.
    Store(R"({"timeStamp": "01/06/2199 12:00:00.000", "names": ["kept"], "values": ["old"]})");
    // The change is made and the user logged out before an upload can happen, so it has to wait on
    // the device.
    SignIn();
    User::Data().SetString("mine", "alex");
    User::Logout();
    EXPECT_FALSE(User::Data().HasKey("mine"));

    SignIn("robin");
    User::Data().SetString("theirs", "robin");
    AwaitUpload();
    // The first user's waiting change must not be sent with the second user's data.
    EXPECT_EQ(Stored(2), (Values{{"theirs", "robin"}}));

    User::Logout();
    SignIn();
    AwaitUpload();
    // The waiting change is added although the backend's stamp lies in 2199, so comparing times
    // must not discard it.
    EXPECT_EQ(Stored(), (Values{{"kept", "old"}, {"mine", "alex"}}));
}

TEST_F(UserDataTest, AfterAFailedLoadChangesAreAddedToTheBackendsData) {
    log.Allow("Failed to load LocalPrefs");
    Store("something on which the server fails");
    SignIn();
    User::Data().SetInt("new", 1);
    StepSeconds(7);
    // Uploading without having loaded would replace backend data the client has not seen, so the
    // change stays on the device.
    EXPECT_THAT(Uploads(), IsEmpty());
    EXPECT_TRUE(Preferences::Current().HasKey(BackupKey));

    // Once the row is readable again, the client loads it, merges the waiting change and uploads
    // both.
    Store(OldData);
    AwaitUpload();
    EXPECT_EQ(Stored(), (Values{{"kept", "old"}, {"new", "1"}}));
    EXPECT_EQ(User::Data().GetString("kept"), "old");
}

TEST_F(UserDataTest, OfflineChangesOutliveRestartsAndAreAddedAtTheNextSignIn) {
    // Nobody signs in between the restarts. The second change must join the first in the backup
    // instead of replacing it.
    for (const char* key : {"monday", "tuesday"}) {
        User::InitializeWith({.Id = 1});
        User::Data().SetBool(key, true);
        Restart();
    }
    SignIn();
    AwaitUpload();
    EXPECT_EQ(Stored(), (Values{{"kept", "old"}, {"monday", "True"}, {"tuesday", "True"}}));
}

TEST_F(UserDataTest, DataThatCannotBeReadIsResetByTheNextLoad) {
    // This is valid JSON, but names is not a list, so the server delivers it and the client fails
    // to read it.
    Store(R"({"names": "not a list"})");
    SignIn();
    EXPECT_EQ(log.Take("Failed to load LocalPrefs"), 1);
    // The first failure leaves the backend's data as it is. This second load gives up on it and
    // uploads an empty set.
    User::Data().Refresh();
    AwaitUpload();
    EXPECT_THAT(Stored(), IsEmpty());
}

TEST_F(UserDataTest, APurgeErasesOnlyThatUsersData) {
    SignIn("robin");
    User::Data().Purge();
    User::Logout();
    SignIn();
    EXPECT_TRUE(User::Data().HasKey("kept"));

    User::Data().Purge();
    // Loading right after the purge must not bring "kept" back: the erased state wins and is
    // uploaded.
    User::Data().Refresh();
    AwaitUpload();
    EXPECT_THAT(Stored(), IsEmpty());
}

}  // namespace
}  // namespace Praxim
