#pragma once

#include <atomic>
#include <cstdint>
#include <future>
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
/// keeps the file instead once its pixels are uploaded, and decodes it again if they are asked for. One that is never
/// drawn large may keep its pixels halved while it keeps its whole size (`DecodeHalved`). Any thread may make one; once
/// it is shown it belongs to the main thread. Whatever shows it is redrawn when it changes.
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
    /// Of the size that the file's header gives, decoded when its pixels are first asked for: for a picture that ships
    /// with the program, of which the pages hold many that nothing shows yet. Throws `FormatException` for a header
    /// that is not a picture's. Should the rest of the file be damaged, that is logged as an error when it is met,
    /// once, and the picture is transparent.
    static std::shared_ptr<Texture> Unread(std::string file);
    /// As `Decode`, of the picture's whole size, but with its pixels halved so often as `OpaqueHalf` halves them, and
    /// never held whole: for a picture never drawn larger than that, which the renderer draws from them at any size.
    /// One that cannot be halved so, as one that is not opaque, is whole.
    static std::shared_ptr<Texture> DecodeHalved(std::string_view file, int halvings);
    /// The pixels that a texture decoded from the file with so many halvings holds: for the renderer to decode on a
    /// thread of its own.
    static Bitmap DecodePixels(std::string_view file, int halvings);

    /// How many textures there are, on every thread: what a test of a leak counts.
    static size_t LiveCount() { return liveCount; }
    /// How often the pixels of a texture were decoded again from its file because they were asked for, on every
    /// thread: what a test of a decode avoided counts. The first decode of an `Unread` one is not counted.
    static size_t DecodedAgainCount() { return decodedAgain; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    int Width() const { return size.x; }
    int Height() const { return size.y; }
    Vector2 Size() const { return {Width(), Height()}; }
    /// The texture coordinates of some of its pixels.
    Rect UvOf(PixelRect area) const;

    /// Halved as often as `Halvings` says. Decoded again from its file if they were let go or not yet decoded, or taken
    /// from the decode that `Expect` began.
    const Bitmap& Pixels() const;
    /// How often its pixels are halved: none but for `DecodeHalved`.
    int Halvings() const { return halvings; }
    /// Whether its pixels are in memory, or on their way there after `Expect`, rather than only its file: what a test
    /// of memory given back asks.
    bool HoldsPixels() const { return pixels.Width() == size.x >> halvings || coming.valid(); }
    PixelFormat Format() const { return format; }
    /// Replaces every pixel; the size may differ.
    void SetPixels(Bitmap value);
    /// Replaces some pixels, as `Bitmap::Write` does, of the whole picture. Only they are uploaded again.
    void Write(PixelRect area, std::span<const uint8_t> source, int stride);

    TextureFilter Filter() const { return filter; }
    /// Whether its pixels are drawn by the renderer, as a camera's are, and live only in the driver.
    bool IsRendered() const { return rendered; }

    /// Grows with every change.
    uint64_t Revision() const { return revision; }
    /// For the renderer: the pixels changed since it last asked.
    PixelRect TakeChangedArea() const;
    /// Lets the pixels go if they can be decoded again and have not changed since they were last uploaded: for the
    /// renderer once it has uploaded every change, and for a picture kept for later, such as that of a page which the
    /// learner may go to next, until `Expect` or a draw asks for them.
    void ReleasePixels() const;
    /// For a picture whose pixels were let go and that is about to be drawn: decodes it again on a thread of its own,
    /// so that the frame that draws it does not. Nothing happens to one whose pixels are in memory.
    void Expect() const;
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
    /// The first decode of an `Unread` one, which says once why it fails.
    const Bitmap& DecodeFirst() const;

    static inline std::atomic<size_t> liveCount;
    static inline std::atomic<size_t> decodedAgain;

    std::string name;
    /// The encoded picture, while the pixels are as they were decoded from it. Dropped from one that cannot be decoded.
    mutable std::string file;
    mutable Bitmap pixels;
    /// The pixels that `Expect` is decoding.
    mutable std::future<Bitmap> coming;
    /// Whether the file has been decoded once: an `Unread` one is not until its pixels are asked for.
    mutable bool decoded = true;
    glm::ivec2 size;
    int halvings = 0;
    PixelFormat format;
    const TextureFilter filter;
    const bool rendered = false;
    mutable uint64_t revision = 1;
    mutable PixelRect changed;
};

}  // namespace Praxim
