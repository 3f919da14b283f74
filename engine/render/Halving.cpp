/*
 * Halves opaque colour pictures by averaging blocks of two by two pixels. RowHalving works as a
 * cascade: a level keeps one row until its partner comes, then passes their average to the next,
 * and the last level writes into the result. OpaqueHalf feeds a whole bitmap through a single
 * level and gives nothing if a row is refused.
 */
#include "engine/render/Halving.h"

#include <algorithm>

namespace Praxim {
namespace {

bool Opaque(std::span<const uint8_t> row) {
    for (size_t alpha = 3; alpha < row.size(); alpha += 4) {
        if (row[alpha] != 255) return false;
    }
    return true;
}

/// A row of the half from two rows of colour.
void HalveRows(std::span<const uint8_t> top, std::span<const uint8_t> bottom, std::span<uint8_t> half) {
    for (size_t x = 0; x < half.size(); ++x) {
        // Finds the same channel in the left pixel of the pair: byte 5 of the half is 1 * 8 + 1 =
        // 9, and its right neighbour is 13.
        const size_t left = x / 4 * 8 + x % 4;
        // Adding 2 rounds to the nearest: 10, 10, 11 and 11 give 44 / 4 = 11.
        half[x] = static_cast<uint8_t>((top[left] + top[left + 4] + bottom[left] + bottom[left + 4] + 2) / 4);
    }
}

}  // namespace

std::optional<Bitmap> OpaqueHalf(const Bitmap& whole) {
    if (whole.Format() != PixelFormat::Rgba || !HalvesEvenly({whole.Width(), whole.Height()}, 1)) return std::nullopt;
    RowHalving halving({whole.Width(), whole.Height()}, 1);
    for (int y = 0; y < whole.Height(); ++y) {
        if (!halving.Add(whole.Row(y))) return std::nullopt;
    }
    return halving.Take();
}

bool HalvesEvenly(glm::ivec2 size, int halvings) {
    for (int i = 0; i < halvings; ++i, size /= 2) {
        // 12 by 8 passes two halvings and fails a third, at 3 by 2. Zero is even, so it needs its
        // own test.
        if (size.x % 2 != 0 || size.y % 2 != 0 || size.x == 0 || size.y == 0) return false;
    }
    return true;
}

RowHalving::RowHalving(glm::ivec2 size, int halvings)
    : upper(halvings),
      made(std::max(0, halvings - 1)),
      awaited(halvings, false),
      half(size.x >> halvings, size.y >> halvings) {
    for (int level = 0; level < halvings; ++level) {
        upper[level].resize(static_cast<size_t>(size.x >> level) * 4);
        // The last level gets no buffer here because its rows go straight into the half.
        if (level + 1 < halvings) made[level].resize(upper[level].size() / 2);
    }
}

bool RowHalving::Add(std::span<const uint8_t> row) {
    if (!upper.empty() && !Opaque(row)) return false;
    // A row of each level, with its pair, makes one of the next; levels above the first are opaque as it is.
    for (size_t level = 0; level < upper.size(); ++level) {
        // With two halvings, three rows out of four stop at a waiting level and the fourth
        // completes both pairs.
        if (!awaited[level]) {
            std::ranges::copy(row, upper[level].begin());
            awaited[level] = true;
            return true;
        }
        awaited[level] = false;
        // The buffer can be reused for the next pair, since the level above copies or averages it
        // within this same call.
        const std::span<uint8_t> next = level + 1 == upper.size() ? half.Row(rowsMade++) : made[level];
        HalveRows(upper[level], row, next);
        row = next;
    }
    // Without halvings the rows are copied unchanged, and their alpha is not tested.
    if (upper.empty()) std::ranges::copy(row, half.Row(rowsMade++).begin());
    return true;
}

}  // namespace Praxim
