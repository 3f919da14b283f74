#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/scene/audio/AudioClipCatalog.h"

namespace Praxim {

class IAudioClipProvider {
public:
    /// Returns whether `playAction` is going to be called, which it may be with null.
    virtual bool GetClip(std::string_view clipName, AudioClipCatalog::Found playAction) = 0;

protected:
    ~IAudioClipProvider() = default;
};

/// Provides nothing.
class AudioCollectionBase : public Component, public IAudioClipProvider {
public:
    bool GetClip(std::string_view, AudioClipCatalog::Found) override { return false; }
};

/// Voice clips that are packaged with a scene.
class AudioCollection final : public AudioCollectionBase {
public:
    static void Describe(TypeBuilder<AudioCollection>& type);

    bool GetClip(std::string_view clipName, AudioClipCatalog::Found playAction) override;

private:
    std::vector<std::shared_ptr<AudioClip>> dialogAudio;
};

/// Voice clips from the module's content.
class VersionedAudioCollection final : public AudioCollectionBase {
public:
    bool GetClip(std::string_view clipName, AudioClipCatalog::Found playAction) override;
};

}  // namespace Praxim
