#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace Praxim {

enum class TextureFilter {
    /// Stays smooth when drawn far smaller than it is. For pictures.
    Mipmapped,
    /// For pixels that change often or are drawn at their own size: glyphs, video, web pages.
    Linear,
};

/// A picture that can be drawn. It lives in a `shared_ptr` and keeps its pixels in memory; the renderer uploads them
/// when it first draws them and after they change, so nothing here needs a graphics context. One decoded from a file
/// keeps the file instead once its pixels are uploaded, and decodes it again if they are asked for. Any thread may make
/// one; once it is shown it belongs to the main thread. Whatever shows it is redrawn when it changes.
///
/// Texture coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
class Texture {
public:
    explicit Texture(Bitmap pixels, TextureFilter filter = TextureFilter::Mipmapped);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// From the bytes of a PNG or JPEG file. Throws `FormatException`.
    static std::shared_ptr<Texture> Decode(std::string_view file);

    /// How many textures there are, on every thread: what a test of a leak counts.
    static size_t LiveCount() { return liveCount; }
    /// How often the pixels of a texture were decoded again from its file because they were asked for, on every
    /// thread: what a test of a decode avoided counts.
    static size_t DecodedAgainCount() { return decodedAgain; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    int Width() const { return size.x; }
    int Height() const { return size.y; }
    Vector2 Size() const { return {Width(), Height()}; }
    /// The texture coordinates of some of its pixels.
    Rect UvOf(PixelRect area) const;

    const Bitmap& Pixels() const;
    PixelFormat Format() const { return format; }
    /// Replaces every pixel; the size may differ.
    void SetPixels(Bitmap value);
    /// Replaces some pixels, as `Bitmap::Write` does. Only they are uploaded again.
    void Write(PixelRect area, std::span<const uint8_t> source, int stride);

    TextureFilter Filter() const { return filter; }
    /// Whether its pixels are drawn by the renderer, as a camera's are, and live only in the driver.
    bool IsRendered() const { return rendered; }

    /// Grows with every change.
    uint64_t Revision() const { return revision; }
    /// For the renderer: the pixels changed since it last asked.
    PixelRect TakeChangedArea() const;
    /// For the renderer, once it has uploaded every change: lets the pixels go if they can be decoded again.
    void ReleasePixels() const;
    /// For the renderer, to upload the whole picture: the pixels themselves when they would be let go after the upload,
    /// for it to change as it uploads them, and a copy otherwise. It then need not copy a decoded picture whole.
    Bitmap TakePixels() const;
    /// The encoded picture while the pixels are as they were decoded from it, and otherwise nothing: for the renderer
    /// to decode on a thread of its own.
    const std::string& File() const { return file; }
    /// For the renderer, when it has a better copy of the same pixels ready: whatever shows the texture is drawn again.
    void Redraw() const { ++revision; }

protected:
    /// A texture whose pixels the renderer draws: none are kept here.
    Texture(glm::ivec2 size, TextureFilter filter);
    void Changed(PixelRect area);

private:
    static inline std::atomic<size_t> liveCount;
    static inline std::atomic<size_t> decodedAgain;

    std::string name;
    /// The encoded picture, while the pixels are as they were decoded from it.
    std::string file;
    mutable Bitmap pixels;
    glm::ivec2 size;
    PixelFormat format;
    const TextureFilter filter;
    const bool rendered = false;
    mutable uint64_t revision = 1;
    mutable PixelRect changed;
};

}  // namespace Praxim
