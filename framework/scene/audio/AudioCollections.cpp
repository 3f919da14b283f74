/*
 * Answers a dialog line's request for its voice, either from the clips listed in the scene or by a
 * fetch from the module's content, both through the same callback.
 */
#include "framework/scene/audio/AudioCollections.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void AudioCollection::Describe(TypeBuilder<AudioCollection>& type) {
    type.Base<AudioCollectionBase>().Field("dialogAudio", &AudioCollection::dialogAudio);
}

bool AudioCollection::GetClip(std::string_view clipName, AudioClipCatalog::Found playAction) {
    const auto found = std::ranges::find_if(dialogAudio, [&](const auto& clip) {
        return clip && AudioClipCatalog::DialogNodeNameMatches(clipName, clip->Name());
    });
    // The callback runs before GetClip returns, with the first match in the list, or null when
    // there is none.
    playAction(found == dialogAudio.end() ? nullptr : *found);
    return true;
}

bool VersionedAudioCollection::GetClip(std::string_view clipName, AudioClipCatalog::Found playAction) {
    AudioClipCatalog::TryGetDialogClip(clipName, std::move(playAction));
    return true;
}

}  // namespace Praxim
