#pragma once

#include <cstdint>
#include <future>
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
    /// uploaded again, but never larger than the pixels of a texture that keeps them halved. Drawn only a little
    /// larger, as a card is while it pops, the copy kept is drawn until a thread of its own has decoded the file again
    /// and made the larger one, so that no frame waits for that. A texture that a renderer drew into is read without
    /// filtering where it is drawn a texel to a pixel
    /// (`texelPerPixel`), as the world's picture under the screen is: the same picture, at a fourth of the reads.
    void Bind(const std::shared_ptr<const Texture>& texture, Vector2 drawnSize, bool texelPerPixel = false);
    /// The driver's texture that a renderer draws into, made empty on first use.
    unsigned RenderedName(const std::shared_ptr<const Texture>& texture);
    /// Frees the copies of textures that nobody holds any more.
    void ReleaseUnused();
    /// Has whatever shows a picture drawn again once its larger copy is ready (see `Bind`). For frames that draw
    /// nothing: those that draw take the copies that are ready as they bind them.
    void RedrawWhereReady();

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
        /// The first level of a larger copy on its way, how often it was halved, and the revision of the texture that
        /// it shows.
        std::future<Bitmap> larger;
        int largerHalvings = 0;
        uint64_t largerRevision = 0;
    };

    void Upload(const Texture& texture, Copy& copy, int halvings) const;
    /// Makes the larger copy on its way, unless the texture changed meanwhile. Returns whether it did.
    bool TakeLarger(const Texture& texture, Copy& copy) const;
    /// Replaces the copy with these levels, the first of them given.
    void PutLevels(const Texture& texture, Copy& copy, Bitmap pixels, int halvings) const;

    std::map<std::weak_ptr<const Texture>, Copy, std::owner_less<>> copies;
    int maxSide = 0;
};

}  // namespace Praxim
