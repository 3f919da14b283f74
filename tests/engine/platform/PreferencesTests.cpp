/*
 * Takes the preferences through changes, restarts, damaged files and a failed write, and checks
 * what preferences.json ends up holding. Preferences::Current belongs to the running engine, while
 * a Preferences built on the same path shows what a new reader would load. OnDisk goes past Files
 * to the stored text.
 */
#include <fstream>

#include <gmock/gmock.h>

#include "engine/platform/Preferences.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

struct StoredPreferences : EngineTest {
    std::filesystem::path File() const { return dataFolder.Path() / "preferences.json"; }
};

TEST_F(StoredPreferences, AreOnDiskSoonAfterAChangeAndAtTheEnd) {
    Preferences::Current().SetInt("stars", -3);
    Preferences::Current().SetFloat("volume", 1);
    Step();
    EXPECT_EQ(Preferences(File()).GetInt("stars"), -3);

    Preferences::Current().SetString("name", "Åse \"\n");
    Preferences::Current().DeleteKey("stars");
    Restart();
    const Preferences& preferences = Preferences::Current();
    EXPECT_EQ(preferences.GetString("name"), "Åse \"\n");
    EXPECT_EQ(preferences.GetFloat("volume"), 1);
    // volume was stored as a float, so asking for an int gives the default 9 and not 1.
    EXPECT_EQ(preferences.GetInt("volume", 9), 9);
    EXPECT_FALSE(preferences.HasKey("stars"));
}

TEST_F(StoredPreferences, ADamagedFileIsSetAside) {
    // Empty, cut short, not an object, a nested value, and a number too large for a 32-bit int.
    // One bad entry rejects the whole file: in the fourth, "a" is readable and still not kept.
    for (const char* damaged : {"", R"({"a": 1, "b": )", "[1]", R"({"a": 1, "b": {}})", R"({"a": 99999999999})"}) {
        Files::Write(File(), damaged);
        EXPECT_FALSE(Preferences(File()).HasKey("a"));
        EXPECT_EQ(log.Take("damaged"), 1);
        EXPECT_FALSE(std::filesystem::exists(File()));
    }

    Files::Write(File(), "{\"stars\": ");
    Restart();
    Preferences::Current().SetInt("stars", 4);
    Restart();
    EXPECT_EQ(Preferences::Current().GetInt("stars"), 4);
    // The second restart reads a good file, so both restarts together report damage once.
    EXPECT_EQ(log.Take("damaged"), 1);
}

/// What the file holds on disk, past any write that is still to come.
std::string OnDisk(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(StoredPreferences, AreWrittenWithoutAFrameWaitingForTheDiskAndAreOnItOnceThePauseReturns) {
    const int flushes = Files::FlushesOnThisThread();
    Preferences::Current().SetInt("stars", 5);
    Step();
    // What is read meanwhile is what was written last.
    EXPECT_EQ(Preferences(File()).GetInt("stars"), 5);
    Preferences::Current().SetInt("stars", 6);
    Preferences::Current().Save();
    engine->SetPaused(true);
    EXPECT_THAT(OnDisk(File()), testing::HasSubstr("\"stars\": 6"));
    EXPECT_EQ(Files::FlushesOnThisThread(), flushes);
}

TEST_F(StoredPreferences, AFailedSaveIsReportedAndTriedAgain) {
    Preferences::Current().SetInt("stars", 2);
    // A folder with something in it stands where the file belongs, so the write cannot replace it.
    std::filesystem::create_directories(File() / "obstacle");
    Preferences::Current().Save();
    Step();
    EXPECT_EQ(log.Take("preferences.json"), 1);
    std::filesystem::remove_all(File());
    // Tried again a while later, without another change.
    StepSeconds(31);
    EXPECT_THAT(OnDisk(File()), testing::HasSubstr("\"stars\": 2"));
    EXPECT_EQ(log.Take("preferences.json"), 0);
}

}  // namespace
}  // namespace Praxim
