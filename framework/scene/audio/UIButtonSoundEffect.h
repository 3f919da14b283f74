#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Praxim {

class AudioClip;

/// Sounds when the button on its object is clicked, or the toggle there changes, unless all sound is muted.
class UIButtonSoundEffect final : public Component {
public:
    /// The catalogue's entries for interface sounds are named after these.
    enum class UISoundEffectType { ButtonClick, ButtonHover };

    static void Describe(TypeBuilder<UIButtonSoundEffect>& type);

private:
    void OnCreated() override;
    /// Its own, or else the catalogue's, or none.
    std::shared_ptr<Praxim::AudioClip> AudioClip() const;
    void Play();

    /// Unless set, the catalogue's "ButtonClick".
    std::shared_ptr<Praxim::AudioClip> soundEffect;
};

}  // namespace Praxim
