#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/Voice.h"
#include "engine/core/Delegate.h"

namespace Praxim {

class Engine;

/// Sums the voices for the audio device, which it opens with the first of them. Without a device, and under a fake
/// clock, it mixes each frame's worth on the main thread instead, so that sounds take their time all the same.
class Mixer : public Trackable {
public:
    static Mixer& Current();

    explicit Mixer(Engine& engine);
    Mixer(const Mixer&) = delete;
    ~Mixer();

    /// The voice sounds until it is finished or its holder lets go of it.
    std::shared_ptr<Voice> Play(std::unique_ptr<IAudioStream> stream, const VoiceSettings& settings);

    /// Of everything together, from 0 to 1.
    float Volume() const { return volume; }
    void SetVolume(float value);

    /// Whether the mix reaches the device at all, on top of its volume; see `AudioListener`.
    bool Heard() const { return heard; }
    void SetHeard(bool value) { heard = value; }

    /// Is given what is mixed when there is no device to hear it.
    void SetListener(ActionOf<std::span<const StereoSample>> value) { listener = std::move(value); }

private:
    void OpenDevice();
    void SetPaused(bool value);
    void Update();
    void Mix(std::span<StereoSample> output);

    std::mutex mutex;
    std::vector<std::weak_ptr<Voice>> voices;
    std::atomic<float> volume = 1;
    std::atomic<bool> heard = true;
    /// The volume that the last block ended on; only the mixing thread uses it.
    float gain = 1;

    bool mayOpenDevice;
    uint32_t device = 0;
    bool paused = false;
    double samplesDue = 0;
    std::vector<StereoSample> unheard;
    ActionOf<std::span<const StereoSample>> listener;
};

}  // namespace Praxim
