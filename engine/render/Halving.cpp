#include "engine/render/Halving.h"

namespace Praxim {

std::optional<Bitmap> OpaqueHalf(const Bitmap& whole) {
    if (whole.Format() != PixelFormat::Rgba || whole.Width() % 2 != 0 || whole.Height() % 2 != 0) return std::nullopt;
    Bitmap half(whole.Width() / 2, whole.Height() / 2);
    for (int y = 0; y < half.Height(); ++y) {
        const auto top = whole.Row(2 * y), bottom = whole.Row(2 * y + 1);
        const auto row = half.Row(y);
        for (int x = 0; x < half.Width() * 4; ++x) {
            const int left = x / 4 * 8 + x % 4;
            if (x % 4 == 3 && (top[left] & top[left + 4] & bottom[left] & bottom[left + 4]) != 255) return std::nullopt;
            row[x] = static_cast<uint8_t>((top[left] + top[left + 4] + bottom[left] + bottom[left + 4] + 2) / 4);
        }
    }
    return half;
}

}  // namespace Praxim
