/*
 * Moves a video's time forward once per update, and shows the pictures that the feed has ready for
 * it. Opening and jumping both end in Arrive, which shows the first picture that comes; after that
 * Advance runs the clock until the end. While no picture is ready, Wait counts towards the timeout
 * and the time stands still. The feed can be replaced at any jump, and Close brings the player
 * back to its unprepared state. RefreshSound has to follow whatever decides if sound may be heard.
 */
#include "engine/video/VideoPlayer.h"

#include <limits>

#include "engine/audio/Mixer.h"
#include "engine/net/Network.h"
#include "engine/net/Url.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

/// After a longer frame the video goes on where it was, rather than leaping.
constexpr float LongestStep = 0.1f;
/// Time stamps and sums of frame times are both rounded.
constexpr double Tolerance = 0.001;

Bitmap Black() {
    return Bitmap(1, 1, Color32(0, 0, 0));
}

}  // namespace

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type) {
    type.Base<Component>()
        .Field("url", &VideoPlayer::url, &VideoPlayer::SetUrl)
        .Field("loop", &VideoPlayer::loop)
        .Field("muted", &VideoPlayer::muted, &VideoPlayer::SetMuted)
        .Field("onPrepared", &VideoPlayer::Prepared)
        .Field("onStarted", &VideoPlayer::Started)
        .Field("onEnded", &VideoPlayer::Ended)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::SetUrl(std::string value) {
    Close();
    url = std::move(value);
}

const std::shared_ptr<Texture>& VideoPlayer::GetTexture() {
    if (!texture) texture = std::make_shared<Texture>(Black(), TextureFilter::Linear);
    return texture;
}

void VideoPlayer::Prepare() {
    if (!feed) feed = VideoFeed::Open(url);
}

void VideoPlayer::Play() {
    if (url.empty() || playing) return;
    Prepare();
    if (atEnd) JumpTo(0, Jump::Rewind);
    playing = true;
    // Makes a later update raise Started, once a picture is there.
    startAnnounced = false;
}

void VideoPlayer::Pause() {
    playing = false;
    RefreshSound();
}

void VideoPlayer::Stop() {
    Pause();
    // At the start with no seek under way there is nothing to rewind. A pending seek must still be
    // replaced, or it would move the time to its target later.
    if (time == 0 && jump != Jump::Seek) return;
    JumpTo(0, Jump::Rewind);
    time = 0;
}

void VideoPlayer::Seek(double seconds) {
    if (!CanSeek()) return;
    // Written so that a negative target, and also NaN, becomes 0.
    JumpTo(seconds > 0 ? std::min(seconds, Duration()) : 0, Jump::Seek);
}

void VideoPlayer::SetMuted(bool value) {
    muted = value;
    RefreshSound();
}

int64_t VideoPlayer::FrameCount() const {
    return std::llround(Duration() * FrameRate());
}

int64_t VideoPlayer::Frame() const {
    // The tolerance stops rounding from showing the previous number. At 25 pictures a second, a
    // time of 0.0399999 would give 0.9999975 and so frame 0; with it the product is about 1.025,
    // so frame 1.
    return atEnd ? FrameCount() : static_cast<int64_t>((time + Tolerance) * FrameRate());
}

void VideoPlayer::OnUpdate() {
    if (!feed) return;
    const VideoFeed::Status status = feed->GetStatus();
    if (Network::IsSwitchedOff() && Url::IsWeb(url)) return Fail(Network::SwitchedOffText);
    if (!status.Error.empty()) return Fail(status.Error);

    const bool arriving = !prepared || jump != Jump::None;
    if (!arriving && !playing) return;
    if (!status.HasPicture && !status.IsExhausted) return Wait();
    waited = 0;

    // One event a frame, as the last thing done: its listeners may do anything to the player.
    if (arriving) {
        Arrive(status);
    } else if (!std::exchange(startAnnounced, true)) {
        RefreshSound();
        Started.Invoke();
    } else {
        Advance();
    }
}

void VideoPlayer::Close() {
    feed.reset();
    voice.reset();
    // Changes the pixels and not the texture, so whoever shows it keeps a valid one.
    if (texture) texture->SetPixels(Black());
    info = {};
    prepared = playing = atEnd = false;
    jump = Jump::None;
    time = waited = 0;
}

// The reason must not be a reference into the feed, which Close lets go of; OnUpdate passes text
// from its own copy of the status.
void VideoPlayer::Fail(const std::string& reason) {
    Close();
    Failed.Invoke(reason);
}

void VideoPlayer::JumpTo(double seconds, Jump kind) {
    if (CanSeek()) {
        feed->Seek(seconds);
    } else {
        // Without seeking, the only way back is to open the video again, which starts at 0. The
        // callers that can get here ask for 0.
        feed = VideoFeed::Open(url);
    }
    jump = kind;
    jumpTarget = seconds;
    atEnd = false;
    RefreshSound();
}

void VideoPlayer::Wait() {
    waited += Time::UnscaledDeltaTime();
    if (waited >= StallTimeout) Fail("Video timeout: the transfer has stalled");
}

void VideoPlayer::Arrive(const VideoFeed::Status& status) {
    // The feed is exhausted before its first picture came.
    if (!prepared && !status.HasPicture) return Fail("The video has no pictures");
    info = status.Info;
    const Jump finished = std::exchange(jump, Jump::None);
    shownTime = time = finished == Jump::None ? 0 : jumpTarget;
    // An unlimited due time takes the first picture whatever its time stamp, and only that one.
    ShowPicture(std::numeric_limits<double>::infinity(), false);
    RefreshSound();
    // The flag is set before the event, so that listeners find the player prepared.
    if (!std::exchange(prepared, true)) {
        Prepared.Invoke();
    } else if (finished == Jump::Seek) {
        SeekCompleted.Invoke();
    }
}

void VideoPlayer::Advance() {
    time += std::min(Time::UnscaledDeltaTime(), LongestStep);
    // When several pictures are due, the last is shown and the earlier ones are dropped.
    ShowPicture(time + Tolerance, true);
    feed->Sound().Follow(time);

    // The last picture gets its full time even if the duration is unknown or too short. At 25
    // pictures a second, one shown at 9.96 s lasts until 10 s.
    const double end = std::max(Duration(), shownTime + 1 / FrameRate());
    // Both are needed: the time may be up while pictures are still to come, or the pictures may
    // run out before the stated duration.
    if (time + Tolerance < end || !feed->GetStatus().IsExhausted) return;
    time = end;
    atEnd = true;
    if (loop) {
        // The player stays in its playing state, so a loop raises Ended but not Started again.
        JumpTo(0, Jump::Rewind);
    } else {
        Pause();
    }
    Ended.Invoke();
}

void VideoPlayer::ShowPicture(double dueBy, bool latest) {
    std::optional<VideoFeed::Picture> shown;
    while (auto picture = feed->Take(dueBy)) {
        shown = std::move(picture);
        if (!latest) break;
    }
    if (!shown) return;
    shownTime = shown->Time;
    GetTexture()->SetPixels(std::move(shown->Pixels));
}

void VideoPlayer::RefreshSound() {
    // Dropping the voice is how sound stops for a pause, muting or a jump.
    if (!IsPlaying() || !info.HasSound || muted || jump != Jump::None) return voice.reset();
    // The track gets the time before the voice starts, so that the first samples read are from the
    // right place.
    feed->Sound().Follow(time);
    if (!voice) voice = Mixer::Current().Play(feed->Sound().Open(), {});
}

}  // namespace Praxim
