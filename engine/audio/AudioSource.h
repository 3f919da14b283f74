#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Spectrum.h"
#include "engine/scene/Component.h"

namespace Praxim {

class AudioMixerGroup;
class Voice;
struct VoiceSettings;

/// Plays one clip at a time, through the enabled filters on its object. Switching it off stops it.
class AudioSource final : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    /// Stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> value);

    /// From 0 to 1.
    float Volume() const { return volume; }
    void SetVolume(float value);
    /// 2 is twice as fast and an octave higher.
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    bool IsMuted() const { return muted; }
    void SetMuted(bool value);
    /// The group that it sends its sound through, or null.
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return outputAudioMixerGroup; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> value);
    /// Whether it starts its clip when it is switched on, as when its scene loads.
    bool PlayWhenEnabled() const { return playWhenEnabled; }
    void SetPlayWhenEnabled(bool value) { playWhenEnabled = value; }

    /// Goes on from a pause; otherwise starts afresh. Without a clip, or while switched off, it does nothing.
    void Play();
    void Pause();
    /// Also rewinds.
    void Stop();
    /// False while paused.
    bool IsPlaying() const { return HasVoice() && !paused; }

    /// Seconds into the clip. Set while it is stopped, it is where the next `Play` begins.
    float Time() const;
    void SetTime(float seconds);

    /// The spectrum of what it has just played, after its filters and volume, as `ComputeSpectrum` makes it from
    /// the mixer's rate: channel 0 is the left, 1 the right. Silence while it does not play. Throws
    /// `ArgumentException` for another channel or number of bins.
    void GetSpectrumData(std::span<float> bins, int channel, FftWindow window) const;

private:
    friend class AudioFilter;

    void OnEnabled() override;
    void OnDisabled() override { Stop(); }

    bool HasVoice() const;
    VoiceSettings Settings() const;
    void Refresh();

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1, pitch = 1;
    bool loop = false, muted = false, playWhenEnabled = false;

    std::shared_ptr<Voice> voice;
    bool paused = false;
    float startTime = 0;
};

}  // namespace Praxim
