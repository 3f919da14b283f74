/*
 * Turns a clip and its settings into a voice in the mixer and passes later changes on to it.
 * Setters such as those for volume and pitch store their value and call Refresh, which sends a
 * whole new set of settings, so a change is heard while the sound plays. The source holds the
 * voice, while the mixer keeps only a weak pointer, so letting go of it in Stop ends the sound. A
 * position set without a voice waits in startTime for the next Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Base<Component>()
        .Field("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Field("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Field("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .Field("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Field("muted", &AudioSource::muted, &AudioSource::SetMuted)
        .Field("playWhenEnabled", &AudioSource::playWhenEnabled)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup, &AudioSource::SetOutputAudioMixerGroup)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    // This also puts startTime back to 0, so a start position for the new clip has to be set after
    // the clip.
    Stop();
    clip = std::move(value);
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> value) {
    outputAudioMixerGroup = std::move(value);
    Refresh();
}

void AudioSource::SetVolume(float value) {
    volume = Clamp01(value);
    Refresh();
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    Refresh();
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    Refresh();
}

void AudioSource::SetMuted(bool value) {
    muted = value;
    Refresh();
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    // Only a paused voice that has not finished is resumed. Calling this during playback opens a
    // new stream, and the old voice drops out when its pointer is replaced.
    if (!paused || !HasVoice()) {
        std::unique_ptr<IAudioStream> stream = clip->Open();
        // A clip that is not a sound said so as it was opened.
        if (!stream) return Stop();
        // Paused until it stands where it should.
        paused = true;
        // The mixer's thread may read the voice as soon as it is added. Were it not paused, the
        // beginning of the clip could sound before the seek below.
        voice = Mixer::Current().Play(std::move(stream), Settings());
        if (startTime > 0) voice->Seek(std::exchange(startTime, 0));
    }
    paused = false;
    Refresh();
}

void AudioSource::Pause() {
    paused = true;
    Refresh();
}

// Leaves paused as it is: without a voice, Play starts afresh whatever that flag says.
void AudioSource::Stop() {
    voice.reset();
    startTime = 0;
}

float AudioSource::Time() const {
    return HasVoice() ? static_cast<float>(voice->Position()) : startTime;
}

void AudioSource::SetTime(float seconds) {
    if (HasVoice()) {
        voice->Seek(seconds);
    } else {
        startTime = seconds;
    }
}

void AudioSource::GetSpectrumData(std::span<float> bins, int channel, FftWindow window) const {
    if (channel != 0 && channel != 1) throw ArgumentOutOfRangeException("A spectrum is of channel 0 or 1.");
    // 64 bins need 128 samples. The limit is what a voice keeps: 1024 bins would get 512 samples,
    // which ComputeSpectrum then refuses, whether or not anything plays.
    std::vector<StereoSample> recent(std::min(2 * bins.size(), Voice::RecentCount));
    if (HasVoice()) voice->CopyRecent(recent);
    std::vector<float> samples(recent.size());
    std::ranges::transform(recent, samples.begin(), [&](StereoSample sample) { return sample[channel]; });
    ComputeSpectrum(samples, bins, window);
}

void AudioSource::OnEnabled() {
    if (playWhenEnabled) Play();
}

bool AudioSource::HasVoice() const {
    return voice && !voice->IsFinished();
}

VoiceSettings AudioSource::Settings() const {
    // Muting sends volume 0 instead of pausing, so the sound's time runs on and unmuting finds it
    // further along.
    VoiceSettings settings{
        .Volume = muted ? 0 : volume, .Pitch = pitch, .Loop = loop, .Paused = paused, .Group = outputAudioMixerGroup};
    for (const Ref<AudioFilter>& filter : GetComponents<AudioFilter>()) {
        if (filter->IsActiveAndEnabled()) filter->ApplyTo(settings);
    }
    return settings;
}

void AudioSource::Refresh() {
    if (voice) voice->Apply(Settings());
}

}  // namespace Praxim
