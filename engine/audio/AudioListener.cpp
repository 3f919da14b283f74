/*
 * Tells the mixer whether anything can be heard, from two counts kept as engine state. Each
 * lifecycle method changes one count and then reports the outcome.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Mixer.h"
#include "engine/scene/Engine.h"

namespace Praxim {
namespace {

/// The listeners that were made and not destroyed, and those of them that are active and enabled.
struct Ears {
    int made = 0, listening = 0;

    // With no listeners at all, sound is heard. One that is made but disabled gives 1 and 0, so
    // false; once it is destroyed, 0 and 0 give true again.
    void Changed() const { Mixer::Current().SetHeard(made == 0 || listening > 0); }
};

Ears& CurrentEars() {
    return Engine::Current().State<Ears>();
}

}  // namespace

void AudioListener::Describe(TypeBuilder<AudioListener>& type) {
    type.Base<Component>();
}

float AudioListener::Volume() {
    return Mixer::Current().Volume();
}

void AudioListener::SetVolume(float value) {
    Mixer::Current().SetVolume(value);
}

bool AudioListener::Hearing() {
    return Mixer::Current().Heard();
}

void AudioListener::OnCreated() {
    ++CurrentEars().made;
    CurrentEars().Changed();
}

void AudioListener::OnEnabled() {
    ++CurrentEars().listening;
    CurrentEars().Changed();
}

void AudioListener::OnDisabled() {
    --CurrentEars().listening;
    CurrentEars().Changed();
}

void AudioListener::OnDestroyed() {
    // The counts live in the engine and are gone with it.
    if (!Engine::Exists()) return;
    --CurrentEars().made;
    CurrentEars().Changed();
}

}  // namespace Praxim
