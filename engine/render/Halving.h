#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace Praxim {

/// Half as wide and as high, each byte the average of the four it stands for, as the renderer makes a picture's
/// smaller levels: none unless the picture is opaque colour of even sides, for which the half draws exactly as the
/// whole would at half its size or less.
std::optional<Bitmap> OpaqueHalf(const Bitmap& whole);

/// Whether a picture of this size has even sides at each of so many halvings, as `OpaqueHalf` needs.
bool HalvesEvenly(glm::ivec2 size, int halvings);

/// Halves an opaque picture so often, as `OpaqueHalf` would each time, from its rows given one after the other, top
/// first, so that neither the whole nor any level between is ever held: only a row of each. The size must halve
/// evenly.
class RowHalving {
public:
    RowHalving(glm::ivec2 size, int halvings);

    /// Takes the next row of colour. False, and nothing more is taken, once a pixel to be halved is not opaque.
    bool Add(std::span<const uint8_t> row);
    /// The picture halved, once every row was added.
    Bitmap Take() { return std::move(half); }

private:
    /// Of each level above the last, the upper row of a pair while the lower is awaited.
    std::vector<std::vector<uint8_t>> upper;
    /// Of each level but the last, the row of the next that its pair made.
    std::vector<std::vector<uint8_t>> made;
    std::vector<bool> awaited;
    Bitmap half;
    int rowsMade = 0;
};

}  // namespace Praxim
