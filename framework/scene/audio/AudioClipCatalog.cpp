/*
 * Gathers the named sound effects of its collections into one map on awakening, and answers
 * look-ups from that. Voice clips take another path: they are not in the map, but are requested
 * from VersionedAudioClip, which is given the caller's callback. The name comparison for dialog
 * lines stands apart from both and touches no state.
 */
#include "framework/scene/audio/AudioClipCatalog.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {

void AudioClipEntry::Describe(TypeBuilder<AudioClipEntry>& type) {
    type.Field("name", &AudioClipEntry::name)
        .Field("volume", &AudioClipEntry::Volume)
        .Field("audioClip", &AudioClipEntry::Clip);
}

const std::string& AudioClipEntry::Name() const {
    // An entry with neither a name nor a clip gives the empty string, and is registered under
    // that.
    return name.empty() && Clip ? Clip->Name() : name;
}

void AudioCollectionAsset::Describe(TypeBuilder<AudioCollectionAsset>& type) {
    type.Field("clipEntries", &AudioCollectionAsset::ClipEntries);
}

void AudioClipCatalog::Describe(TypeBuilder<AudioClipCatalog>& type) {
    type.Base<ObservableBehaviour>().Field("audioAssetCollections", &AudioClipCatalog::audioAssetCollections);
}

void AudioClipCatalog::OnAwake() {
    if (audioAssetCollections.empty()) audioAssetCollections = Resources::LoadAll<AudioCollectionAsset>("Audio");
    for (const auto& collection : audioAssetCollections) {
        if (!collection) continue;
        for (const AudioClipEntry& entry : collection->ClipEntries) {
            // The first entry under a name stays and later ones are only reported, so the order of
            // the collections decides. The map holds a copy of the entry.
            if (!soundEffectsAssetRegistrations.try_emplace(entry.Name(), entry).second) {
                Logger::Error("Multiple registrations on name: " + entry.Name(), this);
            }
        }
    }
}

const AudioClipEntry* AudioClipCatalog::GetClip(std::string_view clipName) const {
    const auto found = soundEffectsAssetRegistrations.find(clipName);
    // Points into the map, which only OnAwake fills.
    return found == soundEffectsAssetRegistrations.end() ? nullptr : &found->second;
}

void AudioClipCatalog::TryGetDialogClip(std::string_view clipName, Found found) {
    VersionedAudioClip::Get(clipName, std::move(found));
}

bool AudioClipCatalog::DialogNodeNameMatches(std::string_view dialogNodeId, std::string_view audioName) {
    const auto same = [](std::string_view a, std::string_view b) {
        return Unicode::FoldCase(a) == Unicode::FoldCase(b);
    };
    const auto marked = [](std::string_view name) { return name.ends_with('M') || name.ends_with('K'); };
    const auto unmarked = [](std::string_view name) { return name.substr(0, name.size() - 1); };
    if (audioName.empty()) return false;
    if (same(audioName, dialogNodeId)) return true;
    // Only a name without a mark of its own is looked for under the line's mark.
    if (marked(audioName)) return same(unmarked(audioName), dialogNodeId);
    // Audio "12" serves line "12K".
    return marked(dialogNodeId) && same(audioName, unmarked(dialogNodeId));
}

}  // namespace Praxim
