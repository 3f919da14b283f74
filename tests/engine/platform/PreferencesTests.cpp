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
    EXPECT_EQ(preferences.GetInt("volume", 9), 9);
    EXPECT_FALSE(preferences.HasKey("stars"));
}

TEST_F(StoredPreferences, ADamagedFileIsSetAside) {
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
    EXPECT_EQ(log.Take("damaged"), 1);
}

TEST_F(StoredPreferences, AFailedSaveIsReportedAndTriedAgain) {
    Preferences::Current().SetInt("stars", 2);
    std::filesystem::create_directories(File() / "obstacle");
    EXPECT_FALSE(Preferences::Current().Save());
    EXPECT_EQ(log.Take("preferences.json"), 1);
    std::filesystem::remove_all(File());
    Restart();
    EXPECT_EQ(Preferences::Current().GetInt("stars"), 2);
}

}  // namespace
}  // namespace Praxim
