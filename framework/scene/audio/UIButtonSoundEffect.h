#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Praxim {

class AudioClip;

/// Sounds when the button on its object is clicked, or the toggle there changes, unless all sound is muted.
class UIButtonSoundEffect final : public Component {
public:
    static void Describe(TypeBuilder<UIButtonSoundEffect>& type);

private:
    void OnCreated() override;
    void Play();

    /// Unless set, the catalogue's "ButtonClick".
    std::shared_ptr<AudioClip> soundEffect;
};

}  // namespace Praxim
