#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

/// The ear of a scene, on the object of the camera that the player looks through. Everything that sounds is heard
/// while a listener is active and enabled, or while there is none at all, as in a scene without a world; when every
/// listener is switched off, as while cameras hand over to each other, nothing is.
class AudioListener final : public Component {
public:
    static void Describe(TypeBuilder<AudioListener>& type);

    /// From 0, silent, to 1, as it is; it scales the mix of every source. Spectra are of the sources themselves, so
    /// they do not change with it.
    static float Volume();
    static void SetVolume(float value);

    /// Whether what sounds is heard now, as the listeners stand.
    static bool Hearing();

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
};

}  // namespace Praxim
