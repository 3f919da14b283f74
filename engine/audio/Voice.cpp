/*
 * Plays one stream at any speed into the mix. MixInto moves a window of four samples along the
 * stream, interpolates between the middle two, then filters, distorts and scales the result, adds
 * it to the output and keeps a copy for CopyRecent. Advance feeds the window from a block that
 * Refill reads. The public methods take the mutex, so the main thread can change settings or seek
 * between blocks; Advance and Refill run under MixInto's lock and must not take it again.
 */
#include "engine/audio/Voice.h"

#include <algorithm>
#include <numbers>

#include "engine/audio/AudioMixerGroup.h"

namespace Praxim {
namespace {

constexpr float MaxPitch = 4;
constexpr double MaxPosition = 1e6;

/// Not-a-number gives 0.
template <class T>
T Limit(T value, T most) {
    return value > 0 ? std::min(value, most) : 0;
}

// Gives b at t = 0 and c at t = 1, so the curve passes through the stream's own samples.
StereoSample CatmullRom(const std::array<StereoSample, 4>& points, float t) {
    const auto& [a, b, c, d] = points;
    return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

StereoSample Distort(StereoSample sample, float level) {
    // The 1.01 keeps the divisor above 0 at level 1, where drive is about 200. Full scale stays at
    // full scale while quieter samples are raised: at level 0.5, drive is about 1.96 and 0.1
    // becomes about 0.25.
    const float drive = 2 * level / (1.01f - level);
    return (1 + drive) * sample / (1.0f + drive * glm::abs(sample));
}

}  // namespace

void Voice::Filter::Tune(Pass pass, float cutoff) {
    // Stays below half the mix rate, where the tangent below would run off to infinity; the most
    // is 23,520 Hz.
    cutoff = Limit(cutoff, MixRate * 0.49f);
    if (cutoff == 0) {
        *this = {};
        return;
    }
    // At 12,000 Hz k is 1 and scale about 0.293, so a low pass gets b0 = 0.293, b1 = 0.586, a1 = 0
    // and a2 = 0.172. The history in z1 and z2 is kept, so retuning does not interrupt the sound.
    const float k = std::tan(std::numbers::pi_v<float> * cutoff / MixRate);
    const float damping = std::numbers::sqrt2_v<float> * k;
    const float scale = 1 / (1 + damping + k * k);
    b0 = b2 = pass == Pass::Low ? k * k * scale : scale;
    b1 = pass == Pass::Low ? 2 * b0 : -2 * b0;
    a1 = 2 * (k * k - 1) * scale;
    a2 = (1 - damping + k * k) * scale;
}

StereoSample Voice::Filter::Run(StereoSample input) {
    const StereoSample output = b0 * input + z1;
    // This needs the z2 of the sample before, so it has to come ahead of the next line.
    z1 = b1 * input - a1 * output + z2;
    z2 = b2 * input - a2 * output;
    return output;
}

Voice::Voice(std::unique_ptr<IAudioStream> stream, const VoiceSettings& initial) : stream(std::move(stream)) {
    Apply(initial);
    gain = settings.Volume;
}

void Voice::Apply(const VoiceSettings& wanted) {
    const std::lock_guard lock(mutex);
    settings = wanted;
    settings.Volume = Limit(wanted.Volume, 1.0f);
    settings.Pitch = Limit(wanted.Pitch, MaxPitch);
    settings.Distortion = Limit(wanted.Distortion, 1.0f);
    highPass.Tune(Filter::Pass::High, wanted.HighPass);
    lowPass.Tune(Filter::Pass::Low, wanted.LowPass);
}

void Voice::Seek(double seconds) {
    const std::lock_guard lock(mutex);
    samplesRead = std::llround(Limit(seconds, MaxPosition) * stream->SampleRate());
    // A stream that cannot seek counts as finished.
    samplesPastEnd = stream->Seek(samplesRead) ? 0 : Lookahead;
    blockSize = blockOffset = 0;
    window = {};
    // Makes MixInto read three samples before its first output, which then lies exactly on the
    // first of them.
    phase = Lookahead;
}

double Voice::Position() const {
    const std::lock_guard lock(mutex);
    // Just after a loop samplesRead starts again from 0 while the window still holds the clip's
    // end, so the difference can be negative.
    return std::max(0.0, static_cast<double>(samplesRead - Lookahead) + phase) / stream->SampleRate();
}

bool Voice::IsFinished() const {
    const std::lock_guard lock(mutex);
    return samplesPastEnd >= Lookahead;
}

void Voice::MixInto(std::span<StereoSample> output) {
    const std::lock_guard lock(mutex);
    if (settings.Paused || settings.Pitch == 0 || output.empty()) return;

    const double step = static_cast<double>(settings.Pitch) * stream->SampleRate() / MixRate;
    const float wanted = settings.Group ? settings.Volume * settings.Group->EffectiveVolume() : settings.Volume;
    const float gainStep = (wanted - gain) / static_cast<float>(output.size());
    for (StereoSample& target : output) {
        // A 44,100 Hz stream at pitch 1 steps by 0.91875, so some outputs read no new sample; at
        // 48,000 Hz and pitch 2 each reads two.
        for (; phase >= 1; --phase) Advance();
        if (samplesPastEnd >= Lookahead) break;
        StereoSample sample = lowPass.Run(highPass.Run(CatmullRom(window, static_cast<float>(phase))));
        if (settings.Distortion > 0) sample = Distort(sample, settings.Distortion);
        gain += gainStep;
        sample *= gain;
        target += sample;
        recent[recentEnd] = sample;
        recentEnd = (recentEnd + 1) % RecentCount;
        phase += step;
    }
    gain = wanted;
}

void Voice::CopyRecent(std::span<StereoSample> samples) const {
    const std::lock_guard lock(mutex);
    if (settings.Paused || samplesPastEnd >= Lookahead || samples.size() > RecentCount) {
        std::ranges::fill(samples, StereoSample());
        return;
    }
    // With recentEnd at 10 and 128 samples wanted, it copies entries 394 to 511 and then 0 to 9.
    for (size_t i = 0, from = recentEnd + RecentCount - samples.size(); i < samples.size(); ++i) {
        samples[i] = recent[(from + i) % RecentCount];
    }
}

// After the end it feeds in silence. With three such samples the last real one has left the middle
// of the window, and the voice is finished.
void Voice::Advance() {
    std::shift_left(window.begin(), window.end(), 1);
    if (blockOffset < blockSize || (samplesPastEnd == 0 && Refill())) {
        window.back() = block[blockOffset++];
        ++samplesRead;
    } else {
        window.back() = {};
        ++samplesPastEnd;
    }
}

bool Voice::Refill() {
    blockOffset = 0;
    blockSize = stream->Read(block);
    // Tries only once more, so a looping stream with no samples ends instead of spinning here.
    if (blockSize == 0 && settings.Loop && stream->Seek(0)) {
        samplesRead = 0;
        blockSize = stream->Read(block);
    }
    return blockSize > 0;
}

}  // namespace Praxim
