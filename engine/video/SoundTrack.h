#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>

#include "engine/audio/AudioStream.h"

namespace Praxim {

/// A video's decoded sound, between the decoder's thread and the mixer's. It keeps to the pictures' clock: sound that
/// gets ahead waits, sound that falls behind is skipped, and what is missing is silence.
class SoundTrack : public std::enable_shared_from_this<SoundTrack> {
public:
    /// `samples` are left and right in turn, at the mixer's rate.
    void Append(double time, std::span<const float> samples);
    void Clear();
    /// Tells the time of the pictures.
    void Follow(double time);

    /// An endless stream for the mixer.
    std::unique_ptr<IAudioStream> Open();

private:
    class Stream;

    void Read(std::span<StereoSample> output);
    void DropBefore(int64_t position);

    std::mutex mutex;
    std::deque<StereoSample> queue;
    // In samples from the start of the video.
    int64_t queueStart = 0, cursor = 0, clock = 0;
};

}  // namespace Praxim
