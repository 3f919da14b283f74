#include <fstream>

#include "app/startup/PlaythroughCache.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

/// What the file holds on disk, past any write that is still to come.
std::string OnDisk(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

using KeepingTest = AppTest;

// The taps that end a play keep its result, the preferences and the records of the sign-in on the device, and the
// main thread, which draws the frames, never waits for the disk to have them; a pause returns once it has.
TEST_F(KeepingTest, APlayIsKeptAndReportedWithoutAFrameWaitingForTheDisk) {
    const int flushes = Files::FlushesOnThisThread();
    PlayToItsResult(FirstDay);
    ASSERT_TRUE(StepUntil([this] {
        const std::vector<StoredPlaythrough> plays = server.Playthroughs();
        return !plays.empty() && plays.back().State == "stopped" &&
               PlaythroughCache::Instance().PlayerData().UnresolvedPlaythroughRecords.empty();
    }));
    EXPECT_EQ(server.Playthroughs().back().Score, FirstDay.score);
    Preferences::Current().SetString("kept", "at the pause");
    Preferences::Current().Save();
    EXPECT_EQ(Files::FlushesOnThisThread(), flushes);

    engine->SetPaused(true);
    EXPECT_NE(OnDisk(dataFolder.Path() / "preferences.json").find("at the pause"), std::string::npos);
    // The queue that the report emptied, written after the result was kept.
    const std::string queue = OnDisk(dataFolder.Path() / "OfflinePlayerData.xml");
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(Files::TryRead(dataFolder.Path() / "OfflinePlayerData.xml"), queue);
}

}  // namespace
}  // namespace Praxim
