/*
 * Runs a decoder on a thread of its own and hands its pictures to the main thread through a short
 * queue. Decode fills the queue up to PicturesAhead and then sleeps until Take, Seek or Retire
 * notifies it; sound goes straight to the SoundTrack. The mutex guards what both threads use, but
 * is released during decoder calls, which can block for long. A feed that is let go moves to the
 * Retired list, where its thread can end without holding up the caller.
 */
#include "engine/video/VideoFeed.h"

#include <vector>

#include <dlfcn.h>
#include <fmt/format.h>

#include "engine/audio/Voice.h"
#include "engine/net/Url.h"
#include "engine/platform/Files.h"
#include "engine/platform/Handles.h"
#include "engine/scene/Engine.h"

namespace Praxim {
namespace {

constexpr size_t PicturesAhead = 4;

std::unique_ptr<IVideoDecoder> OpenDecoder(const VideoSource& source, IVideoClient& client) {
    // It stays loaded; asking again only finds it.
    void* module = dlopen((Files::InstallFolder() / "bin/libpraxim-video.so").c_str(), RTLD_LAZY | RTLD_LOCAL);
    void* entry = module ? dlsym(module, "PraximOpenVideo") : nullptr;
    if (!entry) throw IoException(fmt::format("Cannot load the video decoder: {}", dlerror()));
    return std::unique_ptr<IVideoDecoder>(reinterpret_cast<decltype(&PraximOpenVideo)>(entry)(source, client));
}

// A web address is passed on escaped, anything else as a file path. Both ask for sound at the
// mixer's rate, which SoundTrack relies on.
VideoSource SourceOf(const std::string& address) {
    if (!Url::IsWeb(address)) return {Url::FilePathOf(address).value_or(address), false, MixRate};
    return {Url::EscapeStrayBytes(address), true, MixRate};
}

}  // namespace

/// The feeds whose threads are winding down. The engine's end waits for them.
struct VideoFeed::Retired {
    std::vector<std::unique_ptr<VideoFeed>> feeds;
};

VideoFeed::Handle VideoFeed::Open(const std::string& address) {
    auto& retired = Engine::Current().State<std::shared_ptr<Retired>>();
    if (!retired) retired = std::make_shared<Retired>();
    return Handle(new VideoFeed(SourceOf(address), retired));
}

void VideoFeed::Retire::operator()(VideoFeed* feed) const {
    std::unique_ptr<VideoFeed> owned(feed);
    {
        const std::lock_guard lock(feed->mutex);
        feed->stopping = true;
        feed->pictures.clear();
    }
    feed->changed.notify_one();
    feed->sound->Clear();
    // If the list is gone, the feed is destroyed at the end of this function instead, which waits
    // for its thread.
    if (const auto retired = feed->retired.lock()) {
        // Feeds whose thread has set stopped, the last thing that Run does, can be destroyed with
        // hardly any wait.
        std::erase_if(retired->feeds, [](const auto& other) { return other->stopped.load(); });
        retired->feeds.push_back(std::move(owned));
    }
}

// The thread is the last member, so it starts when the others are built and is joined before they
// are destroyed.
VideoFeed::VideoFeed(VideoSource source, std::shared_ptr<Retired> retired)
    : mailbox(Engine::Current().GetMailbox()),
      retired(retired),
      working(mailbox->BeginWork()),
      thread([this, source = std::move(source)] { Run(source); }) {}

VideoFeed::Status VideoFeed::GetStatus() const {
    const std::lock_guard lock(mutex);
    return {info, error, !pictures.empty(), decodedAll && pictures.empty()};
}

std::optional<VideoFeed::Picture> VideoFeed::Take(double dueBy) {
    const std::lock_guard lock(mutex);
    if (pictures.empty() || pictures.front().Time > dueBy) return std::nullopt;
    Picture picture = std::move(pictures.front());
    pictures.pop_front();
    Wake();
    return picture;
}

void VideoFeed::Seek(double seconds) {
    const std::lock_guard lock(mutex);
    seekTarget = seconds;
    decodedAll = false;
    pictures.clear();
    sound->Clear();
    Wake();
}

// Must be called with the mutex held. After an error the thread has left Decode, so new work would
// have nobody to finish it.
void VideoFeed::Wake() {
    if (!working && error.empty()) working = mailbox->BeginWork();
    changed.notify_one();
}

void VideoFeed::TakeSound(double time, std::span<const float> samples) {
    const std::lock_guard lock(mutex);
    // While a seek is pending, the decoder is still delivering sound from the old place.
    if (!seekTarget) sound->Append(time, samples);
}

void VideoFeed::Run(const VideoSource& source) {
    IgnoreBrokenPipesOnThisThread();
    try {
        Decode(*OpenDecoder(source, *this));
    } catch (const std::exception& exception) {
        const std::lock_guard lock(mutex);
        error = exception.what();
        working.reset();
    }
    stopped = true;
}

void VideoFeed::Decode(IVideoDecoder& decoder) {
    std::unique_lock lock(mutex);
    info = decoder.Info();
    while (!stopping) {
        if (decodedAll || pictures.size() >= PicturesAhead) {
            working.reset();
            // The loop checks its conditions again after waking, so a wake-up without cause does
            // no harm.
            changed.wait(lock);
            continue;
        }
        const std::optional<double> target = std::exchange(seekTarget, std::nullopt);
        // Besides blocking, the decoder calls TakeSound on this same thread, which locks the
        // mutex; holding it here would deadlock.
        lock.unlock();
        if (target) decoder.Seek(*target);
        std::optional<Picture> picture;
        if (const std::optional<double> time = decoder.NextPicture()) {
            picture = {*time, Bitmap(decoder.Info().Width, decoder.Info().Height)};
            decoder.CopyPicture(picture->Pixels.Bytes());
        }
        lock.lock();
        // A seek came in during decoding, so this picture belongs to the old place and is dropped.
        // It must not set decodedAll either, which Seek has just cleared.
        if (seekTarget) continue;
        decodedAll = !picture;
        if (picture) pictures.push_back(std::move(*picture));
    }
    working.reset();
}

}  // namespace Praxim
