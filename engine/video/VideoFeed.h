#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/Bitmap.h"
#include "engine/scene/Background.h"
#include "engine/video/SoundTrack.h"
#include "engine/video/VideoDecoder.h"

namespace Praxim {

/// Decodes one video on a thread of its own, a few pictures ahead of the main thread that takes them.
class VideoFeed final : private IVideoClient {
public:
    struct Picture {
        double Time = 0;
        Bitmap Pixels;
    };

    struct Status {
        /// Known by the time of the first picture.
        VideoInfo Info;
        /// Why no more will come; empty while all is well.
        std::string Error;
        bool HasPicture = false;
        /// Every picture has been taken.
        bool IsExhausted = false;
    };

    /// Lets go of a feed without waiting for its thread, which may be stuck in the network for a moment.
    struct Retire {
        void operator()(VideoFeed* feed) const;
    };
    using Handle = std::unique_ptr<VideoFeed, Retire>;

    /// A path, a "file://" address, or an HTTP or HTTPS one.
    static Handle Open(const std::string& address);

    Status GetStatus() const;
    /// The next picture, if it is ready and due by then.
    std::optional<Picture> Take(double dueBy);
    /// Drops what has been decoded, and goes on from that time.
    void Seek(double seconds);

    SoundTrack& Sound() const { return *sound; }

private:
    struct Retired;

    VideoFeed(VideoSource source, std::shared_ptr<Retired> retired);

    bool WantsToStop() override { return stopping; }
    void TakeSound(double time, std::span<const float> samples) override;

    void Run(const VideoSource& source);
    void Decode(IVideoDecoder& decoder);
    void Wake();

    const std::shared_ptr<Mailbox> mailbox;
    const std::weak_ptr<Retired> retired;
    const std::shared_ptr<SoundTrack> sound = std::make_shared<SoundTrack>();
    std::atomic<bool> stopping = false, stopped = false;

    mutable std::mutex mutex;
    std::condition_variable changed;
    VideoInfo info;
    std::string error;
    std::deque<Picture> pictures;
    std::optional<double> seekTarget;
    bool decodedAll = false;
    Mailbox::Pending working;

    std::jthread thread;
};

}  // namespace Praxim
