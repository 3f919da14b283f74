#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace Praxim {

class Texture;

/// A rectangle of a texture, as an `Image` shows it. It lives in a `shared_ptr` and keeps its texture alive.
class Sprite {
public:
    /// The whole texture. The border, in pixels, is what a sliced image does not stretch. A null texture throws.
    explicit Sprite(std::shared_ptr<Texture> texture, Insets border = {});
    /// `area` is in pixels from the texture's bottom left corner.
    Sprite(std::shared_ptr<Texture> texture, Rect area, Insets border = {});

    /// At first the texture's name.
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    const Rect& Area() const { return area; }
    Vector2 Size() const { return area.Size(); }
    const Insets& Border() const { return border; }
    /// The area in texture coordinates.
    Rect Uv() const;

private:
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect area;
    Insets border;
};

}  // namespace Praxim
