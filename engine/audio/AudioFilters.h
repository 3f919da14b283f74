/*
 * Defines filters that each hold one number and write it into a voice's settings. Setters go
 * through Change, and the base class alone reacts to enabling and disabling, so a new filter needs
 * only its field, a setter, ApplyTo and Describe.
 */
#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

struct VoiceSettings;

/// While enabled, changes the sound of the audio sources on its object.
class AudioFilter : public Component {
public:
    virtual void ApplyTo(VoiceSettings& settings) const = 0;

protected:
    // `setting` is written in place before any refresh, so pass the filter's own field, not a
    // copy.
    void Change(float& setting, float value);

private:
    // Final, so that no derived filter can drop the refresh.
    void OnEnabled() final { RefreshSources(); }
    void OnDisabled() final { RefreshSources(); }
    void RefreshSources();
};

class AudioHighPassFilter final : public AudioFilter {
public:
    static void Describe(TypeBuilder<AudioHighPassFilter>& type);

    void SetCutoff(float hertz) { Change(cutoff, hertz); }
    void ApplyTo(VoiceSettings& settings) const override;

private:
    float cutoff = 300;
};

class AudioLowPassFilter final : public AudioFilter {
public:
    static void Describe(TypeBuilder<AudioLowPassFilter>& type);

    void SetCutoff(float hertz) { Change(cutoff, hertz); }
    void ApplyTo(VoiceSettings& settings) const override;

private:
    float cutoff = 3000;
};

class AudioDistortionFilter final : public AudioFilter {
public:
    static void Describe(TypeBuilder<AudioDistortionFilter>& type);

    /// From 0 to 1.
    void SetLevel(float value) { Change(level, value); }
    void ApplyTo(VoiceSettings& settings) const override;

private:
    float level = 0.5f;
};

}  // namespace Praxim
