#include "engine/audio/AudioListener.h"

#include "engine/audio/Mixer.h"

namespace Praxim::AudioListener {

float Volume() {
    return Mixer::Current().Volume();
}

void SetVolume(float value) {
    Mixer::Current().SetVolume(value);
}

}  // namespace Praxim::AudioListener
