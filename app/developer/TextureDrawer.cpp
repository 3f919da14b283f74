/*
 * Draws an assigned texture through the immediate interface. Enabling the component adds it to the
 * drawers and disabling removes it; each drawing call in between paints the texture, or logs an
 * error when none is assigned.
 */
#include "app/developer/TextureDrawer.h"

#include "engine/core/Logger.h"
#include "engine/immediate/Immediate.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Texture.h"

namespace Praxim {

void TextureDrawer::Describe(TypeBuilder<TextureDrawer>& type) {
    type.Base<Component>().Field("aTexture", &TextureDrawer::aTexture);
}

void TextureDrawer::OnEnabled() {
    ImmediateGui::Current().Add(*this);
}

void TextureDrawer::OnDisabled() {
    ImmediateGui::Current().Remove(*this);
}

void TextureDrawer::OnImmediateGui() {
    if (!aTexture) {
        Logger::Error("Assign a Texture in the inspector.", this);
        return;
    }
    Immediate::Picture(Area, aTexture, ImageAspect);
}

}  // namespace Praxim
