/*
 * Names a sprite after its texture and converts its pixel area to texture coordinates.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Exceptions.h"
#include "engine/render/Texture.h"

namespace Praxim {

Sprite::Sprite(std::shared_ptr<Texture> texture, Insets border)
    : Sprite(texture, Rect::FromCorners({}, Require(texture).Size()), border) {}

// `name` is declared before `texture`, so it is read before the parameter is moved from.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect area, Insets border)
    : name(Require(texture).Name()), texture(std::move(texture)), area(area), border(border) {}

Rect Sprite::Uv() const {
    // At least 1, so an empty texture does not divide by zero.
    const Vector2 size = glm::max(texture->Size(), 1.0f);
    return Rect::FromCorners(area.Min() / size, area.Max() / size);
}

}  // namespace Praxim
