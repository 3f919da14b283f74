#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"
#include "engine/video/VideoFeed.h"

namespace Praxim {

class Texture;
class Voice;

/// Plays a video into a texture, with its sound, in unscaled time. Events come from the player's own update, never
/// from inside a call. Switching it off stops it. While the network lags the video waits.
class VideoPlayer final : public Component {
public:
    /// How long it waits for a picture before that is an error.
    static constexpr float StallTimeout = 30;

    static void Describe(TypeBuilder<VideoPlayer>& type);

    /// A path, a "file://" address, or an HTTP or HTTPS one.
    const std::string& Url() const { return url; }
    /// Lets go of the video that it had. An empty address frees the decoder and the picture.
    void SetUrl(std::string value);

    /// Always the same texture, which takes the size of the video; black until one is prepared. Any number of images
    /// may show it.
    const std::shared_ptr<Texture>& GetTexture();

    /// Opens the video, unless that is done or under way. `Prepared` follows with the first picture, or else `Failed`.
    void Prepare();
    /// Prepares first if need be, and starts over after the end. Without an address it does nothing.
    void Play();
    void Pause();
    /// Pauses and rewinds; it stays prepared.
    void Stop();

    bool IsPrepared() const { return prepared; }
    bool IsPlaying() const { return prepared && playing; }

    /// Seconds. It moves to the target of a seek when that completes.
    double Time() const { return time; }
    bool CanSeek() const { return info.CanSeek; }
    /// `SeekCompleted` follows once the picture is there. Does nothing unless it can seek.
    void Seek(double seconds);

    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool IsMuted() const { return muted; }
    void SetMuted(bool value);

    // All 0 until it is prepared.
    int Width() const { return info.Width; }
    int Height() const { return info.Height; }
    double FrameRate() const { return info.FrameRate; }
    double Duration() const { return info.Duration; }
    int64_t FrameCount() const;
    /// From 0; at the end it is the count.
    int64_t Frame() const;

    EngineEvent<> Prepared;
    /// Each time that it starts or resumes.
    EngineEvent<> Started;
    /// Each time that it reaches the end, also when it loops.
    EngineEvent<> Ended;
    EngineEvent<> SeekCompleted;
    /// With the reason. The player is then unprepared.
    EngineEvent<const std::string&> Failed;

private:
    /// Why the player waits for a picture from another place in the video.
    enum class Jump { None, Rewind, Seek };

    void OnUpdate() override;
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override { Close(); }

    void Close();
    void Fail(const std::string& reason);
    void JumpTo(double seconds, Jump kind);
    void Wait();
    void Arrive(const VideoFeed::Status& status);
    void Advance();
    void ShowPicture(double dueBy, bool latest);
    void RefreshSound();

    std::string url;
    bool loop = false, muted = false;

    VideoFeed::Handle feed;
    VideoInfo info;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Voice> voice;
    bool prepared = false, playing = false, startAnnounced = false, atEnd = false;
    Jump jump = Jump::None;
    double time = 0, jumpTarget = 0, shownTime = 0;
    float waited = 0;
};

}  // namespace Praxim
