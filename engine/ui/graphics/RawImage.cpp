/*
 * Registers a texture and the part of it to show, and marks the picture as changed when they are
 * set.
 */
#include "engine/ui/graphics/RawImage.h"

namespace Praxim {

void RawImage::Describe(TypeBuilder<RawImage>& type) {
    type.Base<BoxGraphic>()
        .Field("texture", &RawImage::texture, &RawImage::SetTexture)
        .Field("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
}

void RawImage::SetTexture(std::shared_ptr<Texture> value) {
    texture = std::move(value);
    // Marked even for the same texture, whose size may have changed.
    MarkPictureChanged();
}

void RawImage::SetUvRect(Rect value) {
    if (std::exchange(uvRect, value) != value) MarkPictureChanged();
}

}  // namespace Praxim
