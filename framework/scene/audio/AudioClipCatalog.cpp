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
            if (!soundEffectsAssetRegistrations.try_emplace(entry.Name(), entry).second) {
                Logger::Error("Multiple registrations on name: " + entry.Name(), this);
            }
        }
    }
}

const AudioClipEntry* AudioClipCatalog::GetClip(std::string_view clipName) const {
    const auto found = soundEffectsAssetRegistrations.find(clipName);
    return found == soundEffectsAssetRegistrations.end() ? nullptr : &found->second;
}

void AudioClipCatalog::TryGetDialogClip(std::string_view clipName, Found found) {
    VersionedAudioClip::Get(clipName, std::move(found));
}

bool AudioClipCatalog::DialogNodeNameMatches(std::string_view dialogNodeId, std::string_view audioName) {
    const auto same = [](std::string_view a, std::string_view b) {
        return Unicode::FoldCase(a) == Unicode::FoldCase(b);
    };
    const auto isVoiceOf = [&](std::string_view voice, std::string_view line) {
        return (voice.ends_with('M') || voice.ends_with('K')) && same(voice.substr(0, voice.size() - 1), line);
    };
    return !audioName.empty() &&
           (same(audioName, dialogNodeId) || isVoiceOf(audioName, dialogNodeId) || isVoiceOf(dialogNodeId, audioName));
}

}  // namespace Praxim
