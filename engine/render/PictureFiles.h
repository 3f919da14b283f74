#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

/// PNG and JPEG files, as bytes in a string. Any thread may call these.
namespace Praxim::PictureFiles {

/// Tells the two kinds apart by their content. Throws `FormatException` for any other kind, and for a file that is
/// damaged, cut short or larger than a `Bitmap` can be.
Bitmap Decode(std::string_view file);
/// What `OpaqueHalf` would make of `Decode`'s picture, halved so often, or none where it would make none. Where the
/// file allows, as JPEG and PNG of up to eight bits a channel that is not interlaced and of the screen's colour space
/// do, it is halved as it is read, so that only a few rows of the whole are ever held. Throws as `Decode` does, or
/// gives none where it stops before the damage: of a picture found not opaque, or of sides that do not halve evenly.
std::optional<Bitmap> DecodeHalved(std::string_view file, int halvings);
/// The width and height that the file's header gives. Throws as `Decode` does for a header of any other kind, damaged,
/// or of a picture too large.
glm::ivec2 SizeOf(std::string_view file);

// These throw `ArgumentException` for a bitmap with no pixels.
std::string EncodePng(const Bitmap& bitmap);
/// Drops the alpha. Quality is from 1 to 100.
std::string EncodeJpeg(const Bitmap& bitmap, int quality = 75);

}  // namespace Praxim::PictureFiles
