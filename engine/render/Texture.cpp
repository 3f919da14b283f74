/*
 * Keeps a picture as pixels, as its encoded file, or as both, and moves between these states on
 * demand. `Pixels` is the way back from file to pixels: it takes a decode begun by `Expect`, or
 * decodes on the spot. `ReleasePixels` and `TakePixels` give pixels up only while a file can
 * restore them and no change awaits upload. Any edit therefore drops the file.
 */
#include "engine/render/Texture.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/render/PictureFiles.h"

namespace Praxim {

Texture::Texture(Bitmap pixels, TextureFilter filter)
    : pixels(std::move(pixels)),
      size(this->pixels.Width(), this->pixels.Height()),
      format(this->pixels.Format()),
      filter(filter) {
    ++liveCount;
}

Texture::Texture(glm::ivec2 size, TextureFilter filter)
    : size(size), format(PixelFormat::Rgba), filter(filter), rendered(true) {
    ++liveCount;
}

Texture::~Texture() {
    --liveCount;
}

std::shared_ptr<Texture> Texture::Decode(std::string_view file) {
    auto texture = std::make_shared<Texture>(PictureFiles::Decode(file));
    texture->file = file;
    return texture;
}

std::shared_ptr<Texture> Texture::Unread(std::string file) {
    auto texture = std::make_shared<Texture>(Bitmap());
    // With an empty bitmap and the header's size, the widths differ, which is how `Pixels` sees
    // that it must decode.
    texture->size = PictureFiles::SizeOf(file);
    texture->format = PixelFormat::Rgba;
    texture->file = std::move(file);
    texture->decoded = false;
    return texture;
}

std::shared_ptr<Texture> Texture::DecodeHalved(std::string_view file, int halvings) {
    std::optional<Bitmap> half = halvings > 0 ? PictureFiles::DecodeHalved(file, halvings) : std::nullopt;
    if (!half) return Decode(file);
    auto texture = std::make_shared<Texture>(std::move(*half));
    // Back to the whole size: a bitmap 100 wide after two halvings reports 400.
    texture->size *= 1 << halvings;
    texture->halvings = halvings;
    texture->file = file;
    return texture;
}

Bitmap Texture::DecodePixels(std::string_view file, int halvings) {
    if (halvings == 0) return PictureFiles::Decode(file);
    std::optional<Bitmap> half = PictureFiles::DecodeHalved(file, halvings);
    if (!half) throw FormatException("The picture can no longer be halved as it was");
    return std::move(*half);
}

const Bitmap& Texture::Pixels() const {
    // A bitmap of the expected width is a held one. Without a file there is nothing to decode
    // from, so what is there is returned.
    if (pixels.Width() == size.x >> halvings || file.empty()) return pixels;
    if (coming.valid()) {
        try {
            // `get` rethrows what the decoding thread threw and leaves `coming` invalid either
            // way.
            pixels = coming.get();
            decoded = true;
            return pixels;
        } catch (const std::exception&) {
            // Decoded once, a file decodes again; should it not, the decode here says why.
        }
    }
    if (!decoded) return DecodeFirst();
    pixels = DecodePixels(file, halvings);
    ++decodedAgain;
    return pixels;
}

const Bitmap& Texture::DecodeFirst() const {
    decoded = true;
    try {
        pixels = PictureFiles::Decode(file);
    } catch (const FormatException&) {
        Logger::Error(
            fmt::format("The picture \"{}\" is damaged and is not shown. {}", name, Error::Current().Message()));
        // Without the file, later calls return the blank bitmap instead of decoding and logging
        // again.
        file.clear();
        pixels = Bitmap(size.x, size.y);
    }
    return pixels;
}

void Texture::ReleasePixels() const {
    if (file.empty() || !changed.IsEmpty()) return;
    pixels = {};
    // One still on its way is let go of once it has come.
    if (coming.valid() && coming.wait_for(std::chrono::seconds(0)) == std::future_status::ready) coming = {};
}

void Texture::Expect() const {
    if (HoldsPixels() || file.empty()) return;
    // The thread gets its own copy of the file, so it does not touch the texture.
    coming =
        std::async(std::launch::async, [file = file, halvings = halvings] { return DecodePixels(file, halvings); });
}

Bitmap Texture::TakePixels() const {
    const Bitmap& whole = Pixels();
    if (file.empty() || !changed.IsEmpty()) return whole;
    return std::exchange(pixels, {});
}

Rect Texture::UvOf(PixelRect area) const {
    const Vector2 size = glm::max(Size(), 1.0f);
    // Pixel rows count from the top and coordinates from the bottom: in a height of 100, rows 10
    // to 30 start at 0.7.
    return {area.x / size.x, 1 - (area.y + area.height) / size.y, area.width / size.x, area.height / size.y};
}

void Texture::SetPixels(Bitmap value) {
    // Dropping a future from `std::async` waits for its thread to finish.
    coming = {};
    pixels = std::move(value);
    size = {pixels.Width(), pixels.Height()};
    halvings = 0;
    format = pixels.Format();
    file.clear();
    changed = {};
    Changed(pixels.Area());
}

void Texture::Write(PixelRect area, std::span<const uint8_t> source, int stride) {
    // The area is given in pixels of the whole picture, so halved pixels are first replaced by
    // whole ones.
    if (halvings > 0) {
        coming = {};
        pixels = PictureFiles::Decode(file);
        halvings = 0;
    }
    Pixels();
    // Only now, since `Pixels` may have needed the file to decode.
    file.clear();
    pixels.Write(area, source, stride);
    Changed(area);
}

PixelRect Texture::TakeChangedArea() const {
    return std::exchange(changed, {});
}

void Texture::Changed(PixelRect area) {
    changed = changed.Union(area);
    ++revision;
}

}  // namespace Praxim
