#pragma once

#include <string>
#include <string_view>

#include "engine/render/Bitmap.h"

/// PNG and JPEG files, as bytes in a string. Any thread may call these.
namespace Praxim::PictureFiles {

/// Tells the two kinds apart by their content. Throws `FormatException` for any other kind, and for a file that is
/// damaged, cut short or larger than a `Bitmap` can be.
Bitmap Decode(std::string_view file);

// These throw `ArgumentException` for a bitmap with no pixels.
std::string EncodePng(const Bitmap& bitmap);
/// Drops the alpha. Quality is from 1 to 100.
std::string EncodeJpeg(const Bitmap& bitmap, int quality = 75);

}  // namespace Praxim::PictureFiles
