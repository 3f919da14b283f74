#include "engine/render/gl/GlTextures.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>

namespace Praxim {
namespace {

uint8_t Premultiplied(int channel, int alpha) {
    return alpha == 255 ? static_cast<uint8_t>(channel) : static_cast<uint8_t>((channel * alpha + 127) / 255);
}

void Premultiply(Bitmap& bitmap) {
    if (bitmap.Format() != PixelFormat::Rgba) return;
    const auto bytes = bitmap.Bytes();
    for (size_t at = 0; at < bytes.size(); at += 4) {
        if (bytes[at + 3] == 255) continue;
        for (uint8_t& channel : bytes.subspan(at, 3)) channel = Premultiplied(channel, bytes[at + 3]);
    }
}

/// Half as wide and as high, at least a pixel, each byte the average of the four it stands for. Colours are already
/// multiplied by alpha, so a plain average leaves no dark edges.
Bitmap NextLevel(const Bitmap& level);

/// The first level of a picture drawn at half its size or less, its colours multiplied by alpha: as `NextLevel` of a
/// premultiplied copy, without the copy of the whole picture.
Bitmap PremultipliedHalf(const Bitmap& picture) {
    if (picture.Format() != PixelFormat::Rgba) return NextLevel(picture);
    Bitmap next(std::max(1, picture.Width() / 2), std::max(1, picture.Height() / 2), picture.Format());
    for (int y = 0; y < next.Height(); ++y) {
        const auto top = picture.Row(std::min(2 * y, picture.Height() - 1));
        const auto bottom = picture.Row(std::min(2 * y + 1, picture.Height() - 1));
        const auto row = next.Row(y);
        for (int x = 0; x < next.Width(); ++x) {
            const int left = 2 * x * 4;
            const int right = std::min(2 * x + 1, picture.Width() - 1) * 4;
            std::array<int, 4> sums{};
            for (const uint8_t* pixel : {&top[left], &top[right], &bottom[left], &bottom[right]}) {
                for (int channel = 0; channel < 3; ++channel) sums[channel] += Premultiplied(pixel[channel], pixel[3]);
                sums[3] += pixel[3];
            }
            for (int channel = 0; channel < 4; ++channel) {
                row[x * 4 + channel] = static_cast<uint8_t>((sums[channel] + 2) / 4);
            }
        }
    }
    return next;
}

Bitmap NextLevel(const Bitmap& level) {
    Bitmap next(std::max(1, level.Width() / 2), std::max(1, level.Height() / 2), level.Format());
    const int channels = level.BytesPerPixel();
    for (int y = 0; y < next.Height(); ++y) {
        const auto top = level.Row(std::min(2 * y, level.Height() - 1));
        const auto bottom = level.Row(std::min(2 * y + 1, level.Height() - 1));
        const auto row = next.Row(y);
        for (int x = 0; x < next.Width(); ++x) {
            const int left = 2 * x * channels;
            const int right = std::min(2 * x + 1, level.Width() - 1) * channels;
            for (int channel = 0; channel < channels; ++channel) {
                const int sum =
                    top[left + channel] + top[right + channel] + bottom[left + channel] + bottom[right + channel];
                row[x * channels + channel] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return next;
}

void SetSampling(TextureFilter filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // One level and not a blend of two, which would double the cost of drawing in software.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    filter == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

/// The rest of the halvings of a picture's first level, halved once already if at all, and then as often as it has a
/// side longer than the driver takes.
Bitmap Shrunk(Bitmap pixels, int halvings, int maxSide) {
    for (int i = 1; i < halvings; ++i) pixels = NextLevel(pixels);
    while (std::max(pixels.Width(), pixels.Height()) > maxSide) pixels = NextLevel(pixels);
    return pixels;
}

/// What the driver is given of a picture, as it was decoded, to be halved so often: its colours multiplied by alpha.
Bitmap FirstLevel(Bitmap whole, int halvings, int maxSide) {
    if (halvings > 0) return Shrunk(PremultipliedHalf(whole), halvings, maxSide);
    Premultiply(whole);
    return Shrunk(std::move(whole), 0, maxSide);
}

/// Drawn this much larger than its copy, and no more, a picture looks the same while the larger copy is on its way.
constexpr float SlightlyLarger = 1.125f;

/// How often a picture can be halved and still have a pixel for each screen pixel that it covers, and at least as
/// often as its pixels are.
int Halvings(const Texture& texture, Vector2 drawnSize) {
    if (texture.Filter() != TextureFilter::Mipmapped) return texture.Halvings();
    int halvings = 0;
    for (glm::ivec2 size(texture.Width(), texture.Height()); size.x > 1 && size.y > 1; size /= 2, ++halvings) {
        if (static_cast<float>(size.x / 2) < drawnSize.x || static_cast<float>(size.y / 2) < drawnSize.y) break;
    }
    return std::max(halvings, texture.Halvings());
}

}  // namespace

GlTextures::GlTextures() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

unsigned GlTextures::RenderedName(const std::shared_ptr<const Texture>& texture) {
    Copy& copy = copies[texture];
    if (!copy.object) {
        copy.object = GlObject::NewTexture();
        glBindTexture(GL_TEXTURE_2D, copy.object);
        const std::vector<uint8_t> clear(static_cast<size_t>(texture->Width()) * texture->Height() * 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     clear.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        SetSampling(TextureFilter::Linear);
        copy.area = {0, 0, texture->Width(), texture->Height()};
    }
    return copy.object;
}

void GlTextures::Bind(const std::shared_ptr<const Texture>& texture, Vector2 drawnSize, bool texelPerPixel) {
    if (texture->IsRendered()) {
        glBindTexture(GL_TEXTURE_2D, RenderedName(texture));
        Copy& copy = copies[texture];
        if (std::exchange(copy.unfiltered, texelPerPixel) != texelPerPixel) {
            const GLint filter = texelPerPixel ? GL_NEAREST : GL_LINEAR;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
        return;
    }
    Copy& copy = copies[texture];
    const bool isNew = !copy.object;
    if (isNew) copy.object = GlObject::NewTexture();
    glBindTexture(GL_TEXTURE_2D, copy.object);
    const int halvings = Halvings(*texture, drawnSize);
    if (isNew) return Upload(*texture, copy, halvings);
    if (copy.larger.valid()) {
        const bool ready = copy.larger.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!ready && halvings >= copy.largerHalvings && texture->Revision() == copy.largerRevision) return;
        // Unless ready, it is dropped when the texture changed meanwhile or is wanted larger still.
        if (!(ready && TakeLarger(*texture, copy))) copy.larger = {};
    }
    if (halvings < copy.halvings) {
        const Vector2 kept(copy.area.width, copy.area.height);
        if (!texture->File().empty() && copy.revision == texture->Revision() &&
            glm::all(glm::lessThanEqual(drawnSize, kept * SlightlyLarger))) {
            copy.larger = std::async(std::launch::async,
                                     [file = texture->File(), kept = texture->Halvings(), halvings, maxSide = maxSide] {
                                         return FirstLevel(Texture::DecodePixels(file, kept), halvings - kept, maxSide);
                                     });
            copy.largerHalvings = halvings;
            copy.largerRevision = texture->Revision();
            return;
        }
        // Drawn larger than it was kept, as a card's picture is when the card opens, it comes back as large as it is
        // drawn now. Drawn larger again, as when it zooms in, it comes back whole, so that it is not uploaded at every
        // step.
        return Upload(*texture, copy, std::exchange(copy.grown, true) ? 0 : halvings);
    }
    if (copy.revision != texture->Revision()) return Upload(*texture, copy, copy.halvings);
    // Asked for since, as for a picture expected that the driver still had, they are not kept beside the copy.
    if (texture->HoldsPixels()) texture->ReleasePixels();
}

bool GlTextures::TakeLarger(const Texture& texture, Copy& copy) const {
    if (texture.Revision() != copy.largerRevision) return false;
    Bitmap pixels;
    try {
        pixels = copy.larger.get();
    } catch (const std::exception&) {
        // A file that decoded before and not now is decoded again as it is drawn, and says why there.
        return false;
    }
    PutLevels(texture, copy, std::move(pixels), copy.largerHalvings);
    copy.revision = texture.Revision();
    return true;
}

void GlTextures::RedrawWhereReady() {
    for (auto& [shown, copy] : copies) {
        if (!copy.larger.valid() || copy.larger.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            continue;
        const std::shared_ptr<const Texture> texture = shown.lock();
        if (!texture || texture->Revision() != copy.largerRevision) continue;
        texture->Redraw();
        copy.largerRevision = texture->Revision();
    }
}

void GlTextures::Upload(const Texture& texture, Copy& copy, int halvings) const {
    copy.revision = texture.Revision();
    const Bitmap& source = texture.Pixels();
    const bool mipmapped = texture.Filter() == TextureFilter::Mipmapped;
    const bool reusable = copy.area == source.Area() && copy.format == source.Format() && halvings == 0 && !mipmapped;
    const PixelRect changed = texture.TakeChangedArea();
    if (reusable) {
        Bitmap pixels = source.Cropped(changed);
        Premultiply(pixels);
        glTexSubImage2D(GL_TEXTURE_2D, 0, changed.x, changed.y, changed.width, changed.height,
                        pixels.Format() == PixelFormat::Rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                        pixels.Bytes().data());
        copy.halvings = halvings;
        SetSampling(texture.Filter());
    } else {
        // A picture drawn smaller than its pixels is halved as it is read, and one uploaded as it is is premultiplied
        // where it lies once it can be decoded again, so that it is never copied whole.
        const int further = halvings - texture.Halvings();
        PutLevels(texture, copy,
                  further > 0 ? Shrunk(PremultipliedHalf(source), further, maxSide)
                              : FirstLevel(texture.TakePixels(), 0, maxSide),
                  halvings);
    }
    texture.ReleasePixels();
}

void GlTextures::PutLevels(const Texture& texture, Copy& copy, Bitmap pixels, int halvings) const {
    const bool rgba = pixels.Format() == PixelFormat::Rgba;
    const bool mipmapped = texture.Filter() == TextureFilter::Mipmapped;
    const GLenum layout = rgba ? GL_RGBA : GL_RED;
    copy.halvings = halvings;
    copy.area = pixels.Area();
    copy.format = pixels.Format();
    // The levels are made here rather than by the driver, which in software compiles code of its own for that and
    // takes longer than a frame.
    int level = 0;
    for (;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, rgba ? GL_RGBA8 : GL_R8, pixels.Width(), pixels.Height(), 0, layout,
                     GL_UNSIGNED_BYTE, pixels.Bytes().data());
        if (!mipmapped || (pixels.Width() == 1 && pixels.Height() == 1)) break;
        pixels = NextLevel(pixels);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    SetSampling(texture.Filter());
}

void GlTextures::ReleaseUnused() {
    std::erase_if(copies, [](const auto& entry) { return entry.first.expired(); });
}

}  // namespace Praxim
