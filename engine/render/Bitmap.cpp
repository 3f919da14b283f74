/*
 * Stores pixels as tightly packed bytes and guards access by coordinates. The sized constructors
 * go through Reshape, which checks the limits and sets the layout. Row, Pixel, SetPixel, Write and
 * Cropped first pass their area to OffsetOf, which either throws or gives the byte at which to
 * start.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"

namespace Praxim {

PixelRect PixelRect::Union(const PixelRect& other) const {
    // An empty rectangle adds nothing, wherever it lies. Otherwise {0,0,2,2} and {5,5,1,1} give
    // {0,0,6,6}.
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    const int left = std::min(x, other.x), top = std::min(y, other.y);
    return {left, top, std::max(x + width, other.x + other.width) - left,
            std::max(y + height, other.y + other.height) - top};
}

Bitmap::Bitmap(int width, int height, PixelFormat format) {
    Reshape(width, height, format);
    // Reshape leaves new bytes unset because of the vector's allocator, so they are cleared here.
    std::ranges::fill(bytes, uint8_t{0});
}

void Bitmap::Reshape(int newWidth, int newHeight, PixelFormat newFormat) {
    // The checks precede any assignment, so a refused size leaves the bitmap as it was. 16384 by
    // 4096 is exactly MaxPixels and passes; one more row does not.
    if (newWidth < 0 || newHeight < 0 || newWidth > MaxSide || newHeight > MaxSide ||
        int64_t{newWidth} * newHeight > MaxPixels) {
        throw ArgumentOutOfRangeException(fmt::format("A picture cannot be {} by {} pixels", newWidth, newHeight));
    }
    width = newWidth;
    height = newHeight;
    format = newFormat;
    bytes.resize(static_cast<size_t>(Stride()) * height);
}

Bitmap::Bitmap(int width, int height, Color32 fill) : Bitmap(width, height) {
    // The delegated constructor makes the format Rgba, so the bytes divide evenly into colours of
    // four.
    for (size_t at = 0; at < bytes.size(); at += sizeof fill) std::memcpy(&bytes[at], &fill, sizeof fill);
}

size_t Bitmap::OffsetOf(PixelRect area) const {
    // Subtracting from the bitmap's size avoids the overflow that x + width could have. An empty
    // area on the far edge passes and may give an offset at the end of the bytes, which must not
    // be indexed.
    if (area.x < 0 || area.y < 0 || area.width < 0 || area.height < 0 || area.width > width - area.x ||
        area.height > height - area.y) {
        throw ArgumentOutOfRangeException(fmt::format("{}x{} pixels at {},{} lie outside a picture of {}x{}",
                                                      area.width, area.height, area.x, area.y, width, height));
    }
    return (static_cast<size_t>(area.y) * width + area.x) * BytesPerPixel();
}

std::span<uint8_t> Bitmap::Row(int y) {
    return Bytes().subspan(OffsetOf({0, y, width, 1}), Stride());
}

std::span<const uint8_t> Bitmap::Row(int y) const {
    return Bytes().subspan(OffsetOf({0, y, width, 1}), Stride());
}

Color32 Bitmap::Pixel(int x, int y) const {
    const uint8_t* pixel = &bytes[OffsetOf({x, y, 1, 1})];
    if (format == PixelFormat::Alpha) return {255, 255, 255, *pixel};
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Bitmap::SetPixel(int x, int y, Color32 color) {
    uint8_t* pixel = &bytes[OffsetOf({x, y, 1, 1})];
    // Only the alpha is kept, so Pixel later reads the colour back as white.
    if (format == PixelFormat::Alpha) {
        *pixel = color.a;
    } else {
        std::memcpy(pixel, &color, sizeof color);
    }
}

void Bitmap::Write(PixelRect area, std::span<const uint8_t> source, int stride) {
    const size_t offset = OffsetOf(area);
    // An empty area is checked for its place but never indexes the bytes.
    if (area.IsEmpty()) return;
    const int rowBytes = area.width * BytesPerPixel();
    // The last row needs no padding: two rows of 12 bytes with a stride of 16 take 16 + 12 = 28
    // bytes.
    if (stride < rowBytes || source.size() < static_cast<size_t>(stride) * (area.height - 1) + rowBytes) {
        throw ArgumentOutOfRangeException("Too few pixels for the area to be written");
    }
    for (size_t row = 0; row < static_cast<size_t>(area.height); ++row) {
        std::memcpy(&bytes[offset + row * Stride()], &source[row * stride], rowBytes);
    }
}

Bitmap Bitmap::Cropped(PixelRect area) const {
    const size_t offset = OffsetOf(area);
    Bitmap part(area.width, area.height, format);
    // The source starts at the area's first pixel, and the whole bitmap's stride skips what lies
    // beside the area.
    if (!area.IsEmpty()) part.Write(part.Area(), Bytes().subspan(offset), Stride());
    return part;
}

}  // namespace Praxim
