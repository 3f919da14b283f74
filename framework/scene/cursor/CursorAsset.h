#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

class Texture;

/// A mouse cursor's picture and the point of it that points, in its pixels from the top left corner. Read from markup
/// below resources/Cursors/.
class CursorAsset {
public:
    static void Describe(TypeBuilder<CursorAsset>& type);

    const std::shared_ptr<Texture>& Texture() const { return cursorTexture; }
    void SetTexture(std::shared_ptr<Praxim::Texture> value) { cursorTexture = std::move(value); }
    /// A copy of the picture for drawing at the centre of the screen, made on first use and kept with the asset.
    const std::shared_ptr<Praxim::Texture>& SpriteTexture();
    Vector2 TextureHotspot() const { return cursorHotspot; }
    void SetTextureHotspot(Vector2 value) { cursorHotspot = glm::round(value); }

    /// Only the very same asset is equal: two assets with one picture are two cursors.
    bool operator==(const CursorAsset& other) const { return this == &other; }
    size_t Hash() const;

    /// Rescales a texture in place, on as many threads as there are processors and rows.
    struct TextureScaler {
        /// By the nearest pixel.
        static void Point(Praxim::Texture& texture, int newWidth, int newHeight);
        /// Blending the four nearest pixels.
        static void Bilinear(Praxim::Texture& texture, int newWidth, int newHeight);
    };

private:
    std::shared_ptr<Praxim::Texture> cursorTexture;
    Vector2 cursorHotspot{};
    std::shared_ptr<Praxim::Texture> spriteTextureCopy;
};

/// The cursors that ship with the program, by name.
namespace Cursors {

/// The cursor of resources/Cursors/NAME.xml, or null.
std::shared_ptr<CursorAsset> Get(std::string_view name);

namespace Default {
/// What says "this can be used".
inline std::shared_ptr<CursorAsset> Interact() {
    return Get("Interact");
}
}  // namespace Default

}  // namespace Cursors

}  // namespace Praxim
