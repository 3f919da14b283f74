/*
 * Registers the audio components, filters and mixer group as types, and teaches Resources to load
 * .wav, .ogg and .mp3 files as clips named after the file without its extension.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Files.h"
#include "engine/scene/Resources.h"

namespace Praxim {

void RegisterAudio(Engine&) {
    RegisterTypes<AudioSource, AudioListener, AudioHighPassFilter, AudioLowPassFilter, AudioDistortionFilter,
                  AudioMixerGroup>();
    Resources::AddLoader<AudioClip>({".wav", ".ogg", ".mp3"}, [](const std::filesystem::path& path) {
        return AudioClip::Unread(Files::Read(path), path.stem());
    });
}

}  // namespace Praxim
