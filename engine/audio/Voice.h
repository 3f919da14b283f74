#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <span>

#include "engine/audio/AudioStream.h"

namespace Praxim {

class AudioMixerGroup;

/// Samples a second of everything that the mixer makes.
inline constexpr int MixRate = 48'000;

struct VoiceSettings {
    float Volume = 1;
    /// The speed, and with it the pitch.
    float Pitch = 1;
    bool Loop = false;
    bool Paused = false;
    /// Cut-off frequencies in hertz; 0 for no filter.
    float HighPass = 0, LowPass = 0;
    /// From 0, none, to 1.
    float Distortion = 0;
    /// Whose volume, as it is at each block, applies on top; null for none.
    std::shared_ptr<const AudioMixerGroup> Group;
};

/// One sound on its way through the mixer. Any thread may call it.
class Voice {
public:
    Voice(std::unique_ptr<IAudioStream> stream, const VoiceSettings& settings);

    void Apply(const VoiceSettings& settings);
    void Seek(double seconds);
    /// Seconds into the stream.
    double Position() const;
    bool IsFinished() const;

    /// Adds its next samples to those given.
    void MixInto(std::span<StereoSample> output);

    /// How many of its latest samples it keeps: twice the most bins a spectrum has.
    static constexpr size_t RecentCount = 512;
    /// Fills `samples` with the latest of what it added to the mix, after its filters and volume, oldest first; with
    /// silence while paused or once finished.
    void CopyRecent(std::span<StereoSample> samples) const;

private:
    /// A second-order Butterworth filter.
    class Filter {
    public:
        enum class Pass { Low, High };
        void Tune(Pass pass, float cutoff);
        StereoSample Run(StereoSample input);

    private:
        float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        StereoSample z1, z2;
    };

    void Advance();
    bool Refill();

    mutable std::mutex mutex;
    std::unique_ptr<IAudioStream> stream;
    VoiceSettings settings;
    Filter highPass, lowPass;
    /// The volume at the end of the last block; a change is spread over the next one, or it would click.
    float gain;

    std::array<StereoSample, 512> block;
    size_t blockSize = 0, blockOffset = 0;
    /// Four samples in a row; the output lies `phase` of the way from the second to the third.
    std::array<StereoSample, 4> window;
    static constexpr int Lookahead = 3;
    double phase = Lookahead;
    int64_t samplesRead = 0;
    int samplesPastEnd = 0;

    std::array<StereoSample, RecentCount> recent{};
    /// Where the next sample goes in `recent`.
    size_t recentEnd = 0;
};

}  // namespace Praxim
