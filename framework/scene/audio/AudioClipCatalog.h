#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Strings.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class AudioClip;

struct AudioClipEntry {
    static void Describe(TypeBuilder<AudioClipEntry>& type);

    AudioClipEntry() = default;
    /// Under the clip's own name, at full volume.
    explicit AudioClipEntry(std::shared_ptr<AudioClip> clip) : Clip(std::move(clip)) {}

    /// The entry's clip.
    operator std::shared_ptr<AudioClip>() const { return Clip; }

    /// The clip's own name, unless the entry has one.
    const std::string& Name() const;

    std::string name;
    float Volume = 1;
    std::shared_ptr<AudioClip> Clip;
};

/// A file of named sounds.
struct AudioCollectionAsset {
    static void Describe(TypeBuilder<AudioCollectionAsset>& type);

    std::vector<AudioClipEntry> ClipEntries;
};

/// The sound effects by name. One that is given no collections takes those packaged under resources/Audio/; it is made,
/// and they are read, when the first sound is asked for.
class AudioClipCatalog final : public Highlander<AudioClipCatalog> {
public:
    using Found = ActionOf<const std::shared_ptr<AudioClip>&>;

    static void Describe(TypeBuilder<AudioClipCatalog>& type);

    /// Null for an unknown name. Case matters.
    const AudioClipEntry* GetClip(std::string_view clipName) const;
    const AudioClipEntry* operator[](std::string_view clipName) const { return GetClip(clipName); }
    /// Fetches a voice clip from the module's content, and passes on null if there is none.
    static void TryGetDialogClip(std::string_view clipName, Found found = nullptr);
    /// Whether they are equal in any case, but for a closing capital "M" or "K" on either.
    static bool DialogNodeNameMatches(std::string_view dialogNodeId, std::string_view audioName);

private:
    void OnAwake() override;

    std::vector<std::shared_ptr<AudioCollectionAsset>> audioAssetCollections;
    Strings::Map<AudioClipEntry> soundEffectsAssetRegistrations;
};

}  // namespace Praxim
