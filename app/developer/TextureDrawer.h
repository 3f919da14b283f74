#pragma once

#include <memory>

#include "engine/immediate/ImmediateGui.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Texture;

/// Draws a texture in a small corner of the screen while it is enabled, to see what a developer put into it.
class TextureDrawer final : public Component, public IImmediateGui {
public:
    static constexpr Rect Area{10, 10, 60, 60};
    static constexpr float ImageAspect = 10;

    static void Describe(TypeBuilder<TextureDrawer>& type);

    std::shared_ptr<Texture> aTexture;

    void OnImmediateGui() override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Praxim
