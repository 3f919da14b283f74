#pragma once

#include <optional>

#include "engine/render/Bitmap.h"

namespace Praxim {

/// Half as wide and as high, each byte the average of the four it stands for, as the renderer makes a picture's
/// smaller levels: none unless the picture is opaque colour of even sides, for which the half draws exactly as the
/// whole would at half its size or less.
std::optional<Bitmap> OpaqueHalf(const Bitmap& whole);

}  // namespace Praxim
