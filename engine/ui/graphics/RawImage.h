#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/graphics/BoxGraphic.h"

namespace Praxim {

/// Shows a texture as it is: a downloaded picture, a video, a web page. Without one it shows its colour.
class RawImage : public BoxGraphic {
public:
    static void Describe(TypeBuilder<RawImage>& type);

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    /// New pixels show by themselves. Set it again when its size has changed, if the fit or the layout depend on that.
    void SetTexture(std::shared_ptr<Texture> value);

    /// The part of the texture that shows, in texture coordinates.
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(Rect value);

    std::shared_ptr<const Texture> MainTexture() const override { return texture; }
    Vector2 PictureSize() const override { return texture ? texture->Size() * glm::abs(uvRect.Size()) : Vector2(); }

protected:
    void FillMesh(Mesh& mesh) override { AddBox(mesh, uvRect); }

private:
    std::shared_ptr<Texture> texture;
    Rect uvRect = WholeTexture;
};

}  // namespace Praxim
