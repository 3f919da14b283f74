/*
 * Passes each filter's one setting on to the audio sources of the same object. Changing an active
 * filter, or switching one on or off, makes those sources refresh, and ApplyTo writes the setting
 * into the voice settings it is given.
 */
#include "engine/audio/AudioFilters.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Voice.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void AudioFilter::Change(float& setting, float value) {
    setting = value;
    // A disabled filter just keeps the value; enabling it refreshes the sources anyway.
    if (IsActiveAndEnabled()) RefreshSources();
}

void AudioFilter::RefreshSources() {
    for (const Ref<AudioSource>& source : GetComponents<AudioSource>()) source->Refresh();
}

void AudioHighPassFilter::Describe(TypeBuilder<AudioHighPassFilter>& type) {
    type.Base<AudioFilter>().Field("cutoff", &AudioHighPassFilter::cutoff, &AudioHighPassFilter::SetCutoff);
}

void AudioHighPassFilter::ApplyTo(VoiceSettings& settings) const {
    // Overwrites what was there, so of two such filters the one applied last counts.
    settings.HighPass = cutoff;
}

void AudioLowPassFilter::Describe(TypeBuilder<AudioLowPassFilter>& type) {
    type.Base<AudioFilter>().Field("cutoff", &AudioLowPassFilter::cutoff, &AudioLowPassFilter::SetCutoff);
}

void AudioLowPassFilter::ApplyTo(VoiceSettings& settings) const {
    settings.LowPass = cutoff;
}

void AudioDistortionFilter::Describe(TypeBuilder<AudioDistortionFilter>& type) {
    type.Base<AudioFilter>().Field("level", &AudioDistortionFilter::level, &AudioDistortionFilter::SetLevel);
}

void AudioDistortionFilter::ApplyTo(VoiceSettings& settings) const {
    settings.Distortion = level;
}

}  // namespace Praxim
