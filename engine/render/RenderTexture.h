#pragma once

#include "engine/render/Texture.h"

namespace Praxim {

/// A texture that a camera draws into, with 8-bit colour and a depth buffer of its own, shown like any other: in a
/// `RawImage` or as a material's texture. Its pixels live only in the driver; `Renderer::ReadPixels` copies them out.
/// Rows run from the top, as in every other texture.
class RenderTexture final : public Texture {
public:
    /// Throws `ArgumentOutOfRangeException` for a side below 1 or a depth other than 0, 16 or 24 bits.
    RenderTexture(int width, int height, int depthBits = 24);

    int DepthBits() const { return depthBits; }

    /// Asks for the driver's copy ahead of the first drawing, which otherwise makes it.
    void Create() { created = true; }
    bool IsCreated() const { return created; }

    /// For the renderer, once it has drawn into it: whatever shows it is drawn again.
    void MarkDrawn();

private:
    int depthBits;
    bool created = false;
};

}  // namespace Praxim
