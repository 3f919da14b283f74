/*
 * Runs the download of all resources in the whole application against the local test server, and
 * checks how it ends: complete, failed, cancelled or without a connection. A test publishes the
 * request, waits for its promise and then reads the overlay's status text. The promise settles in
 * each of these cases, so the text is what tells them apart. Two counters ask the version handler
 * what the device still lacks, which checks completeness independently of the overlay's own count.
 */
#include <algorithm>

#include "app/startup/download/PraximResourceCache.h"
#include "engine/net/Network.h"
#include "framework/characters/model/CharacterIndex.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/events/bus/PromiseEvent.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/texts/Texts.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

class DownloadTest : public AppTest {
protected:
    Ref<PraximResourceCache> Overlay() { return Find<PraximResourceCache>(); }

    Promise Download() { return EventBus::Promise::Publish(UINavigation::DownloadAllResources()); }

    /// The media that the index names and the device does not hold in its newest version.
    static int Missing() {
        int missing = 0;
        for (const MinigameResource& resource : Minigame::Resources()) {
            // Resources of other types are left out of the count, even when they are out of date.
            const bool media = resource.Type == VersionType::Image || resource.Type == VersionType::Sound ||
                               resource.Type == VersionType::Video;
            if (media && VersionHandler::Instance().ShouldDownloadResource(resource.VersionName)) ++missing;
        }
        return missing;
    }

    /// The same of the dialogues' voices and of the first four actors, whose bundles stage them.
    static int MissingVoicesAndActors() {
        int missing = 0;
        for (const std::shared_ptr<Dialog>& dialog : Dialogs::All()) {
            for (const std::shared_ptr<DialogNode>& node : dialog->GetAllNodes()) {
                // Counts nodes, not files: two nodes that name the same missing recording add two.
                // The tests only compare the result with zero, so this does no harm.
                if (VersionHandler::Instance().ShouldDownloadResource(node->GetAudioFilename())) ++missing;
            }
        }
        const std::vector<std::string> actors = CharacterIndex::GetAllActors();
        // Stops at the shorter of the list and the cap: with a cap of four, six actors give four
        // checks and two actors give two. Actors beyond the cap may stay missing after a complete
        // download.
        for (size_t actor = 0; actor < std::min<size_t>(actors.size(), PraximResourceCache::MaxActorBundles); ++actor) {
            if (VersionHandler::Instance().ShouldDownloadResource(actors[actor])) ++missing;
        }
        return missing;
    }
};

TEST_F(DownloadTest, EverythingArrivesBeforeTheDownloadSaysItIsComplete) {
    // Both counts must start above zero, or the checks for zero after the download would pass
    // without anything having been fetched.
    ASSERT_GT(Missing(), 0);
    ASSERT_GT(MissingVoicesAndActors(), 0);
    const Promise download = Download();
    ASSERT_TRUE(Overlay()->IsInProgress());
    const int total = Overlay()->NumberOfItemsToDownload();
    EXPECT_GT(total, 5);
    EXPECT_EQ(Overlay()->StatusText(), "0/" + std::to_string(total));
    user.WaitFor("Downloading the course");

    // A second request leaves the running download as it is.
    EXPECT_TRUE(Settles(Download(), 0.1));
    // The second promise settles within a tenth of a second while the first download is still
    // running, and the total is not counted anew.
    EXPECT_EQ(Overlay()->NumberOfItemsToDownload(), total);

    ASSERT_TRUE(Settles(download, 60));
    EXPECT_EQ(Missing(), 0);
    EXPECT_EQ(MissingVoicesAndActors(), 0);
    EXPECT_EQ(Overlay()->StatusText(), Texts::Get("info_download_complete"));
    user.WaitFor(Texts::Get("info_download_complete"));
    user.WaitUntilAbsent(Texts::Get("info_download_complete"));

    // Nothing is left to fetch, so the next request ends at once and shows nothing.
    EXPECT_TRUE(Settles(Download(), 0.1));
    EXPECT_FALSE(Overlay()->IsShowing());
}

TEST_F(DownloadTest, FilesThatDoNotArriveAreSaid) {
    // Every request under /data-prod/ keeps failing, so a retry cannot rescue the download. Its
    // promise still settles, and the failure shows in the text alone.
    server.Fail("GET /data-prod/", Server::Fault::Error, LocalServer::Always);
    ASSERT_TRUE(Settles(Download(), 60));
    EXPECT_EQ(Overlay()->StatusText(), Texts::Get("info_download_failed"));
}

TEST_F(DownloadTest, ACancelIsNotCalledComplete) {
    // Stalled requests get no answer, which keeps the download running long enough for the tap on
    // Cancel to reach it.
    server.Fail("GET /data-prod/", Server::Fault::Stalled, LocalServer::Always);
    RunAheadOfStalls();
    const Promise download = Download();
    user.Tap("Cancel");
    // The cancel settles the promise at once, without waiting for the requests that are still
    // stalled.
    EXPECT_TRUE(Settles(download, 0.1));
    EXPECT_EQ(Overlay()->StatusText(), Texts::Get("info_download_cancelled"));
    user.WaitUntilAbsent(Texts::Get("info_download_cancelled"));

    // The files already asked for time out later, and leave the cancel as it was.
    ASSERT_TRUE(StepUntil([this] { return !server.HoldsAStall(); }, 60));
    // Gives the late timeouts two more seconds to reach the overlay, where they could replace the
    // cancelled text or show it again.
    StepSeconds(2);
    EXPECT_EQ(Overlay()->StatusText(), Texts::Get("info_download_cancelled"));
    EXPECT_FALSE(Overlay()->IsShowing());
    server.Heal();
}

TEST_F(DownloadTest, OfflineItSaysThatAConnectionIsNeeded) {
    Network::OverrideReachability(Reachability::None);
    // The change of reachability is not taken as immediate: the test waits and then asserts the
    // offline state, since a request made earlier could still start a download.
    user.Sleep(1.5);
    ASSERT_TRUE(App::State::IsOffline());
    ASSERT_TRUE(Settles(Download(), 0.1));
    EXPECT_EQ(Overlay()->StatusText(), Texts::Get("info_connection_required"));
    // The message goes away by itself, without a tap.
    user.Sleep(1.5);
    EXPECT_FALSE(Overlay()->IsShowing());
}

}  // namespace
}  // namespace Praxim
