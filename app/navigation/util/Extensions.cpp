/*
 * Converts colours to and from hexadecimal text and adds small operations on vectors, interface
 * rectangles and images. Text is read one pair of digits at a time by `HexByte`, while writing is
 * left to `Util::RgbToHex`. `Overlaps` compares the rectangles that `WorldRect` builds. Nothing is
 * kept between calls.
 */
#include "app/navigation/util/Extensions.h"

#include <charconv>
#include <utility>

#include "app/navigation/util/Util.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Strings.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Image.h"

namespace Praxim {

namespace {

// Trimming lets " 7" read as 7. `from_chars` stops at the first character that is no digit, so the
// test on `end` is what rejects "1G" instead of taking it for 1.
uint8_t HexByte(std::string_view hex, size_t offset) {
    if (hex.size() < offset + 2) throw FormatException("The colour needs six hexadecimal digits");
    const std::string_view pair = Strings::Trim(hex.substr(offset, 2));
    unsigned value = 0;
    const auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
    if (pair.empty() || error != std::errc() || end != pair.data() + pair.size()) {
        throw FormatException("Not a hexadecimal byte: " + std::string(hex.substr(offset, 2)));
    }
    return static_cast<uint8_t>(value);
}

// Covers the same area with positive sizes: x 5 with width -10 becomes x -5 with width 10.
Rect Upright(Rect rect) {
    if (rect.width < 0) rect = {rect.x + rect.width, rect.y, -rect.width, rect.height};
    if (rect.height < 0) rect = {rect.x, rect.y + rect.height, rect.width, -rect.height};
    return rect;
}

}  // namespace

std::string ColorExtensions::ToHex(Color32 color) {
    return Util::RgbToHex(color);
}

std::string ColorExtensions::ToHex(Color color) {
    return Util::RgbToHex(Color32(color));
}

Color ColorExtensions::HexToRgb(std::string_view hex) {
    const Color32 color = HexToRgb32(hex);
    return Color::FromBytes(color.r, color.g, color.b);
}

// Characters after the sixth are ignored: "FF800040" gives 255, 128, 0 and still full alpha.
Color32 ColorExtensions::HexToRgb32(std::string_view hex) {
    return {HexByte(hex, 0), HexByte(hex, 2), HexByte(hex, 4), 255};
}

// A and B must differ, since the direction is their normalized difference.
Vector3 VectorExtensions::LerpByDistance(Vector3 A, Vector3 B, float x) {
    return A + x * glm::normalize(B - A);
}

void VectorExtensions::OverwriteAxis(Vector3& vector, Axis axis, float value) {
    vector[static_cast<int>(axis)] = value;
}

void VectorExtensions::UniformAdd(Vector3& vector, float x, float y, float z) {
    vector += Vector3(x, y, z);
}

void VectorExtensions::UniformSubtract(Vector3& vector, float x, float y, float z) {
    vector -= Vector3(x, y, z);
}

Rect RectTransformExtensions::WorldRect(const RectTransform& rect) {
    const Vector3 scale = rect.WorldScale();
    const Vector3 position = rect.Position();
    // A negative world scale makes the size negative, and the corner computed below is then the
    // opposite one.
    const float width = rect.SizeDelta().x * scale.x;
    const float height = rect.SizeDelta().y * scale.y;
    return {position.x - width / 2, position.y - height / 2, width, height};
}

bool RectTransformExtensions::Overlaps(const RectTransform& a, const RectTransform& b, bool allowInverse) {
    Rect first = WorldRect(a);
    Rect second = WorldRect(b);
    if (allowInverse) {
        first = Upright(first);
        second = Upright(second);
    }
    return first.Overlaps(second);
}

void ImageExtensions::Unload(Image& image) {
    image.SetSprite(nullptr);
}

}  // namespace Praxim
