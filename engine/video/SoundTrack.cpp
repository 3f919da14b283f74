/*
 * Queues sound by its position in samples, and plays it no further than a tenth of a second away
 * from the clock of the pictures. Append adds at the back of the queue, Follow moves the clock and
 * drops what has been passed, and Read advances the cursor as the mixer asks for samples. These
 * run on different threads, so the mutex guards the queue and its three positions.
 */
#include "engine/video/SoundTrack.h"

#include <algorithm>

#include "engine/audio/Voice.h"

namespace Praxim {
namespace {

/// How far sound and pictures may drift apart; less than this is not noticed.
constexpr int64_t Slack = MixRate / 10;
// Limits the queue to 30 seconds of sound; Append discards what goes beyond that.
constexpr int64_t MaxQueued = 30 * MixRate;

// The clamp keeps the product within the range that llround can return, however wild the time
// stamp.
int64_t ToSamples(double seconds) {
    return std::llround(std::clamp(seconds, -1e6, 1e6) * MixRate);
}

}  // namespace

// Shares ownership of the track, so the mixer can go on reading after the video has been let go.
class SoundTrack::Stream final : public IAudioStream {
public:
    explicit Stream(std::shared_ptr<SoundTrack> track) : track(std::move(track)) {}

    int SampleRate() const override { return MixRate; }
    bool Seek(int64_t) override { return false; }
    size_t Read(std::span<StereoSample> samples) override {
        track->Read(samples);
        return samples.size();
    }

private:
    std::shared_ptr<SoundTrack> track;
};

void SoundTrack::Append(double time, std::span<const float> samples) {
    const std::lock_guard lock(mutex);
    // Time stamps are rounded, so pieces are joined as they come unless there is a real gap between them.
    const int64_t gap = ToSamples(time) - (queueStart + std::ssize(queue));
    // With nothing queued there is nothing to join on to, so an offset of more than 10 ms moves
    // the start. Otherwise only a gap of more than 100 ms is filled with silence; a smaller one,
    // or an overlap, is ignored.
    if (queue.empty() && std::abs(gap) > Slack / 10) {
        queueStart += gap;
    } else if (gap > Slack) {
        queue.resize(std::min(std::ssize(queue) + gap, MaxQueued));
    }
    for (size_t i = 0; i + 1 < samples.size() && std::ssize(queue) < MaxQueued; i += 2) {
        const StereoSample sample(samples[i], samples[i + 1]);
        // The sum is not finite if either side is not, so one test covers both.
        queue.push_back(std::isfinite(sample.x + sample.y) ? glm::clamp(sample, -1.0f, 1.0f) : StereoSample());
    }
}

void SoundTrack::Clear() {
    const std::lock_guard lock(mutex);
    queue.clear();
}

void SoundTrack::Follow(double time) {
    const std::lock_guard lock(mutex);
    const int64_t previous = std::exchange(clock, ToSamples(time));
    // A clock that goes back means a jump, and the cursor goes with it. If the cursor is at 2.0 s
    // and the clock at 2.3 s, the 0.3 s between them are skipped.
    if (clock < previous || cursor < clock - Slack) cursor = clock;
    DropBefore(cursor);
}

std::unique_ptr<IAudioStream> SoundTrack::Open() {
    return std::make_unique<Stream>(shared_from_this());
}

void SoundTrack::Read(std::span<StereoSample> output) {
    std::ranges::fill(output, StereoSample());
    const std::lock_guard lock(mutex);
    // The output is already silent here, and the cursor stays put until the pictures catch up.
    if (cursor > clock + Slack) return;
    for (StereoSample& sample : output) {
        // The cursor also advances where there is no sound, so that silence takes up its proper
        // time.
        if (const int64_t index = cursor++ - queueStart; index >= 0 && index < std::ssize(queue)) sample = queue[index];
    }
}

void SoundTrack::DropBefore(int64_t position) {
    const int64_t count = std::clamp<int64_t>(position - queueStart, 0, std::ssize(queue));
    queue.erase(queue.begin(), queue.begin() + count);
    queueStart += count;
}

}  // namespace Praxim
