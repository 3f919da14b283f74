#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlObject.h"

namespace Praxim {

/// The driver's copies of textures, with colours multiplied by alpha so that filtering leaves no dark edges.
class GlTextures {
public:
    GlTextures();

    /// Binds a texture to the active unit, first uploading whatever the driver lacks. A picture is kept only as large
    /// as it is drawn: `drawnSize` is how many screen pixels the whole of it covers now. Drawn larger later, it is
    /// uploaded again.
    /// A texture that a renderer drew into is read without filtering where it is drawn a texel to a pixel
    /// (`texelPerPixel`), as the world's picture under the screen is: the same picture, at a fourth of the reads.
    void Bind(const std::shared_ptr<const Texture>& texture, Vector2 drawnSize, bool texelPerPixel = false);
    /// The driver's texture that a renderer draws into, made empty on first use.
    unsigned RenderedName(const std::shared_ptr<const Texture>& texture);
    /// Frees the copies of textures that nobody holds any more.
    void ReleaseUnused();

private:
    struct Copy {
        GlObject object;
        uint64_t revision = 0;
        PixelRect area;
        PixelFormat format = PixelFormat::Rgba;
        /// How often the pixels were halved.
        int halvings = 0;
        /// Whether it was uploaded again since it was drawn larger than it was kept.
        bool grown = false;
        /// Of a rendered texture, whether it is read without filtering now.
        bool unfiltered = false;
    };

    void Upload(const Texture& texture, Copy& copy, int halvings) const;

    std::map<std::weak_ptr<const Texture>, Copy, std::owner_less<>> copies;
    int maxSide = 0;
};

}  // namespace Praxim
