#include "engine/render/gl/GlTextures.h"

#include <algorithm>

#include <GLES3/gl3.h>

namespace Praxim {
namespace {

void Premultiply(Bitmap& bitmap) {
    if (bitmap.Format() != PixelFormat::Rgba) return;
    const auto bytes = bitmap.Bytes();
    for (size_t at = 0; at < bytes.size(); at += 4) {
        const int alpha = bytes[at + 3];
        if (alpha == 255) continue;
        for (uint8_t& channel : bytes.subspan(at, 3)) channel = static_cast<uint8_t>((channel * alpha + 127) / 255);
    }
}

void SetSampling(TextureFilter filter, TextureWrap wrap) {
    const GLint magnify = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    // One level and not a blend of two, which would double the cost of drawing in software.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    filter == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_NEAREST : magnify);
    const GLint edge = wrap == TextureWrap::Clamp    ? GL_CLAMP_TO_EDGE
                       : wrap == TextureWrap::Repeat ? GL_REPEAT
                                                     : GL_MIRRORED_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
}

/// How often a picture can be halved and still have a pixel for each screen pixel that it covers.
int Halvings(const Texture& texture, Vector2 drawnSize) {
    if (texture.Filter() != TextureFilter::Mipmapped) return 0;
    int halvings = 0;
    for (glm::ivec2 size(texture.Width(), texture.Height()); size.x > 1 && size.y > 1; size /= 2, ++halvings) {
        if (static_cast<float>(size.x / 2) < drawnSize.x || static_cast<float>(size.y / 2) < drawnSize.y) break;
    }
    return halvings;
}

}  // namespace

GlTextures::GlTextures() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void GlTextures::Bind(const std::shared_ptr<const Texture>& texture, Vector2 drawnSize) {
    Copy& copy = copies[texture];
    const bool isNew = !copy.object;
    if (isNew) copy.object = GlObject::NewTexture();
    glBindTexture(GL_TEXTURE_2D, copy.object);
    const int halvings = Halvings(*texture, drawnSize);
    if (isNew) return Upload(*texture, copy, halvings);
    // Drawn larger than it was kept, it comes back whole, so that a picture that zooms in is not uploaded at every
    // step.
    if (halvings < copy.halvings) return Upload(*texture, copy, 0);
    if (copy.revision != texture->Revision()) Upload(*texture, copy, copy.halvings);
}

void GlTextures::Upload(const Texture& texture, Copy& copy, int halvings) const {
    copy.revision = texture.Revision();
    const Bitmap& source = texture.Pixels();
    const bool reusable = copy.area == source.Area() && copy.format == source.Format() && halvings == 0;
    const PixelRect changed = texture.TakeChangedArea();
    Bitmap pixels = source.Cropped(reusable ? changed : source.Area());
    for (int i = 0; i < halvings; ++i) pixels = pixels.Halved();
    while (std::max(pixels.Width(), pixels.Height()) > maxSide) pixels = pixels.Halved();
    copy.halvings = halvings;
    Premultiply(pixels);

    const bool rgba = pixels.Format() == PixelFormat::Rgba;
    const GLenum layout = rgba ? GL_RGBA : GL_RED;
    if (reusable) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, changed.x, changed.y, changed.width, changed.height, layout, GL_UNSIGNED_BYTE,
                        pixels.Bytes().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, pixels.Width(), pixels.Height(), 0, layout,
                     GL_UNSIGNED_BYTE, pixels.Bytes().data());
        copy.area = pixels.Area();
        copy.format = pixels.Format();
    }
    if (texture.Filter() == TextureFilter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    SetSampling(texture.Filter(), texture.Wrap());
    texture.ReleasePixels();
}

void GlTextures::ReleaseUnused() {
    std::erase_if(copies, [](const auto& entry) { return entry.first.expired(); });
}

}  // namespace Praxim
