/*
 * Plays short films, made so that a frame can be told from its grey and the time from the pitch of
 * its sound, and checks pictures, sound and events against the player's clock. Films come from a
 * file, from a web server inside the test or from the local sample server. The listeners added in
 * SetUp write the events into one list, and Await steps the engine until the one it is given
 * arrives as the latest. A failure also leaves its reason in error, which the assertions print.
 */
#include "engine/net/Network.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestMedia.h"
#include "tests/support/TestWebServer.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Three seconds at ten frames a second. Frame n is grey at 8 n; the tone is 500 Hz, and 1000 Hz in the last second.
std::string Film(std::string_view options = "", std::string_view extension = ".mp4") {
    return RenderMedia(fmt::format("-f lavfi -i color=s=66x48:r=10:d=3,format=rgb24,geq=r=8*N:g=8*N:b=8*N "
                                   "-f lavfi -i aevalsrc=0.4*sin((1+trunc(t/2))*1000*PI*t):d=3 -pix_fmt yuv420p {}",
                                   options),
                       extension);
}

class VideoPlayerTest : public EngineTest {
protected:
    void SetUp() override {
        Boot();
        player = Add<VideoPlayer>();
        const auto note = [this](const char* name) { return Action(this, [this, name] { events.push_back(name); }); };
        player->Prepared.AddListener(note("prepared"));
        player->Started.AddListener(note("started"));
        player->Ended.AddListener(note("ended"));
        player->SeekCompleted.AddListener(note("sought"));
        player->Failed.AddListener({this, [this](const std::string& reason) {
                                        events.push_back("failed");
                                        error = reason;
                                    }});
    }

    // The default name has a space and no extension, so the player has to cope with the path and
    // tell the format from the content.
    std::string Save(const std::string& bytes, const std::string& name = "a film") {
        Files::Write(dataFolder.Path() / name, bytes);
        return dataFolder.Path() / name;
    }

    void Play(std::string address) {
        player->SetUrl(std::move(address));
        player->Play();
    }

    [[nodiscard]] bool Await(std::string_view event) {
        // Events from before the call do not count, so a loop can wait for the same event again
        // and again. The event must also be the last in the list when the condition is looked at.
        const size_t seen = events.size();
        return StepUntil([&] { return events.size() > seen && events.back() == event; }, 60);
    }

    // Dividing by 8 and rounding forgives an error of almost 4 levels from lossy coding: 187 / 8
    // is 23.4, frame 23. The pixel is the far corner of the 66 by 48 picture.
    int ShownFrame() const { return RoundToInt(player->GetTexture()->Pixels().Pixel(65, 47).g / 8.0); }

    TestWebServer server;
    Ref<VideoPlayer> player;
    std::vector<std::string> events;
    std::string error;
};

TEST_F(VideoPlayerTest, ShowsEveryFrameAndReportsTheEnd) {
    for (const char* extension : {".mp4", ".webm"}) {
        SCOPED_TRACE(extension);
        events.clear();
        Play(Save(Film("", extension)));
        ASSERT_TRUE(Await("prepared")) << error;
        EXPECT_EQ(player->GetTexture()->Size(), Vector2(66, 48));
        EXPECT_EQ(player->FrameRate(), 10);
        EXPECT_EQ(player->FrameCount(), 30);

        std::set<int> shown;
        ASSERT_TRUE(StepUntil([&] {
            // The texture is looked at in every step, so 30 different values mean that no frame
            // was skipped.
            shown.insert(ShownFrame());
            return !player->IsPlaying();
        }));
        EXPECT_EQ(shown.size(), 30u);
        // At the end Frame is one past the last index, 29.
        EXPECT_EQ(player->Frame(), 30);
        EXPECT_NEAR(player->Time(), 3, 0.05);
        EXPECT_THAT(events, ElementsAre("prepared", "started", "ended"));
    }
}

TEST_F(VideoPlayerTest, ASeekLandsOnItsFrameInAStream) {
    server.Serve("/a film.mp4", Film(), "video/mp4");
    player->SetUrl(server.Address("/a film.mp4?version=2"));
    player->Prepare();
    ASSERT_TRUE(Await("prepared")) << error;
    // At ten frames a second 2.35 falls into frame 23. A time outside the film is clamped: 99
    // becomes 3.0 and shows the last frame, 29.
    for (const auto [seconds, frame] : {std::pair{2.35, 23}, {0.7, 7}, {99.0, 29}, {-1.0, 0}}) {
        // No step is taken between the two calls, and the later time must win.
        player->Seek(1.5);
        player->Seek(seconds);
        ASSERT_TRUE(Await("sought")) << error;
        EXPECT_EQ(ShownFrame(), frame);
        EXPECT_DOUBLE_EQ(player->Time(), std::clamp(seconds, 0.0, 3.0));
    }
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, StreamsTheSampleFromTheLocalServer) {
    const LocalServer local;
    Play(local.Address() + "/data-prod/sample/safety/Videos/safe-lift.mp4?version=1");
    ASSERT_TRUE(Await("started")) << error;
    ASSERT_TRUE(player->CanSeek());
    player->Seek(player->Duration() - 0.5);
    EXPECT_TRUE(Await("ended")) << error;
}

TEST_F(VideoPlayerTest, PausesStopsAndLoops) {
    Play("file://" + Save(Film()));
    ASSERT_TRUE(StepUntil([&] { return player->Frame() == 5; }));
    player->Pause();
    // A second would be ten frames further on if the pause did not hold.
    StepSeconds(1);
    EXPECT_EQ(ShownFrame(), 5);

    player->Stop();
    EXPECT_TRUE(StepUntil([&] { return ShownFrame() == 0; }));
    player->SetLoop(true);
    player->Play();
    ASSERT_TRUE(Await("ended"));
    EXPECT_TRUE(StepUntil([&] { return ShownFrame() == 3; }));
    // Play after Stop starts again without preparing again, and a loop raises Ended but no new
    // Started.
    EXPECT_THAT(events, ElementsAre("prepared", "started", "started", "ended"));
}

TEST_F(VideoPlayerTest, TheSoundKeepsToThePictures) {
    Play(Save(Film()));
    SoundRecorder recorder;
    const auto listen = [&](double from, double to) {
        // The upper bound matters after a seek backwards: until it takes effect Time is still
        // beyond the window, and the old sound would be recorded.
        EXPECT_TRUE(StepUntil([&] { return player->Time() >= from && player->Time() < to; }));
        recorder.Clear();
        EXPECT_TRUE(StepUntil([&] { return player->Time() >= to; }));
        return recorder.Frequency();
    };
    // The windows keep clear of 2 seconds, where the tone changes.
    EXPECT_NEAR(listen(1.6, 1.85), 500, 100);
    EXPECT_NEAR(listen(2.15, 2.4), 1000, 200);
    player->Seek(0.5);
    EXPECT_NEAR(listen(0.55, 0.8), 500, 100);
    player->SetMuted(true);
    EXPECT_EQ(listen(0.85, 1), 0);
}

TEST_F(VideoPlayerTest, BadInputIsAFailure) {
    // With faststart the index of the film stands at its front, so the halved and the scrambled
    // film keep it, and the damage lies in their later data.
    const std::string film = Film("-movflags +faststart");
    std::string scrambled = film;
    std::fill(scrambled.begin() + std::ssize(film) / 2, scrambled.end(), '\x7F');
    // This is the same film that plays elsewhere in the test. The concat address, the ffconcat
    // text and the redirect point to it, so they fail only because the player does not follow
    // them.
    const std::string secret = Save(film, "secret.mp4");
    TestWebServer untrusted(TestWebServer::Security::SelfSigned);
    untrusted.Serve("/film", film);
    server.Serve("/list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3,\n/film.mp4\n#EXT-X-ENDLIST\n");
    server.Serve("/film.mp4", film);
    server.Routes().Get("/away",
                        [&](const auto&, httplib::Response& response) { response.set_redirect("file:" + secret); });

    for (const std::string& address : {
             Save("", "empty"),
             Save("<Error>BlobNotFound</Error>", "text.mp4"),
             Save(film.substr(0, film.size() / 2), "half"),
             Save(scrambled, "scrambled"),
             Save(RenderMedia("-f lavfi -i sine=d=1", ".ogg"), "sound only"),
             Save("ffconcat version 1.0\nfile secret.mp4\n", "playlist"),
             "concat:" + secret,
             std::string(TestWebServer::Refused),
             server.Address("/missing"),
             server.Address("/cut"),
             server.Address("/list.m3u8"),
             server.Address("/away"),
             untrusted.Address("/film"),
         }) {
        Play(address);
        EXPECT_TRUE(Await("failed")) << address;
        // A bad input has to be recognised as such and not just waited out.
        EXPECT_THAT(error, testing::Not(HasSubstr("timeout"))) << address;
        EXPECT_FALSE(player->IsPrepared());
    }
    EXPECT_THAT(events, testing::Not(testing::Contains("ended")));

    Play(server.Address("/film.mp4"));
    ASSERT_TRUE(Await("started"));
    Network::OverrideReachability(Reachability::None);
    EXPECT_TRUE(Await("failed"));
}

TEST_F(VideoPlayerTest, AStalledStreamTimesOut) {
    engine->SetFakeClockPatience({});
    Play(server.Address("/stall"));
    ASSERT_TRUE(Await("failed"));
    EXPECT_THAT(error, HasSubstr("timeout"));
}

TEST_F(VideoPlayerTest, CanBeDestroyedAtAnyMoment) {
    const auto stalled = Add<VideoPlayer>();
    stalled->SetUrl(server.Address("/stall"));
    stalled->Play();
    Play(Save(Film()));
    // The player is destroyed from within its own event, while the other one is still waiting for
    // the server.
    player->Started.AddListener({this, [this] { player->Object().DestroyImmediate(); }});
    ASSERT_TRUE(StepUntil([&] { return !player; }));
    Step(2);
}

}  // namespace
}  // namespace Praxim
