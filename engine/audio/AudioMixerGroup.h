#pragma once

#include <memory>
#include <mutex>

#include "engine/reflection/Type.h"

namespace Praxim {

/// A group that sources send their sound through, such as the voices of a conversation. Its volume, and those of the
/// groups it sends on to, apply to every source routed to it, also while they play. It is an asset, so the sources
/// that name one file share it:
///
///     <AudioMixerGroup volume="0.8" output="Audio/Everything"/>
class AudioMixerGroup final {
public:
    static void Describe(TypeBuilder<AudioMixerGroup>& type);

    /// From 0 to 1.
    float Volume() const;
    void SetVolume(float value);

    /// The group that it sends on to, or null.
    std::shared_ptr<AudioMixerGroup> Output() const;
    /// Throws `ArgumentException` for this group or one that sends into it, which would make a loop.
    void SetOutput(std::shared_ptr<AudioMixerGroup> value);

    /// Its volume times those of the groups it sends on to. Any thread may ask.
    float EffectiveVolume() const;

private:
    mutable std::mutex mutex;
    float volume = 1;
    std::shared_ptr<AudioMixerGroup> output;
};

}  // namespace Praxim
