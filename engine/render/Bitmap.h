#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace Praxim {

/// A colour as it is stored in pixels and vertices: eight bits a channel, straight alpha.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    constexpr Color32(Color color) : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    constexpr Color32 WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }

    constexpr Color32 operator*(Color32 other) const {
        return {Multiply(r, other.r), Multiply(g, other.g), Multiply(b, other.b), Multiply(a, other.a)};
    }
    bool operator==(const Color32&) const = default;

private:
    static constexpr uint8_t ToByte(float value) {
        return value >= 1 ? 255 : value > 0 ? static_cast<uint8_t>(value * 255 + 0.5f) : 0;
    }
    static constexpr uint8_t Multiply(int a, int b) { return static_cast<uint8_t>((a * b + 127) / 255); }
};

enum class PixelFormat {
    /// Red, green, blue and straight alpha.
    Rgba,
    /// One byte of coverage, drawn as white with that alpha.
    Alpha,
};

/// Gives bytes that it leaves as they are, for pixels that are written before they are read.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) {}
    template <class U>
    void construct(U* at) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Arguments>
    void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
};

/// Whole pixels of a bitmap, counted from its top left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    /// The smallest rectangle that holds both.
    PixelRect Union(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

/// Pixels in memory, top row first, with no padding. A plain value that any thread may make.
class Bitmap {
public:
    static constexpr int MaxSide = 16384;
    static constexpr int64_t MaxPixels = 64 << 20;

    Bitmap() = default;
    /// Transparent. Throws `ArgumentOutOfRangeException` for a negative size or one beyond the limits above.
    Bitmap(int width, int height, PixelFormat format = PixelFormat::Rgba);
    Bitmap(int width, int height, Color32 fill);

    int Width() const { return width; }
    int Height() const { return height; }
    PixelRect Area() const { return {0, 0, width, height}; }
    PixelFormat Format() const { return format; }
    int BytesPerPixel() const { return format == PixelFormat::Rgba ? 4 : 1; }
    /// Bytes from one row to the next.
    int Stride() const { return width * BytesPerPixel(); }

    std::span<uint8_t> Bytes() { return bytes; }
    std::span<const uint8_t> Bytes() const { return bytes; }

    // These throw `ArgumentOutOfRangeException` for anything outside the bitmap.
    std::span<uint8_t> Row(int y);
    std::span<const uint8_t> Row(int y) const;
    Color32 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    /// Copies in rows of this bitmap's format that lie `stride` bytes apart.
    void Write(PixelRect area, std::span<const uint8_t> source, int stride);
    Bitmap Cropped(PixelRect area) const;
    /// Makes it of this size and format, as the constructor does, but with the memory that it has where that is large
    /// enough: for a picture that is filled anew again and again. What its pixels then hold is up to whoever fills it.
    void Reshape(int width, int height, PixelFormat format);

    bool operator==(const Bitmap&) const = default;

private:
    size_t OffsetOf(PixelRect area) const;

    int width = 0, height = 0;
    PixelFormat format = PixelFormat::Rgba;
    std::vector<uint8_t, UnsetAllocator<uint8_t>> bytes;
};

}  // namespace Praxim
