#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

// The application's additions to the framework's extension namespaces of the same names, and a few of its own.

namespace Praxim {

class Image;
class RectTransform;

namespace ColorExtensions {

/// "RRGGBB", as `Util::RgbToHex` writes it.
std::string ToHex(Color32 color);
std::string ToHex(Color color);
/// Reads "RRGGBB", with blanks allowed around each pair; no "#". Throws `FormatException`.
Color HexToRgb(std::string_view hex);
Color32 HexToRgb32(std::string_view hex);

}  // namespace ColorExtensions

namespace VectorExtensions {

enum class Axis { X, Y, Z };

/// The point at that distance from A towards B, beyond B if it is further.
Vector3 LerpByDistance(Vector3 A, Vector3 B, float x);
void OverwriteAxis(Vector3& vector, Axis axis, float value);
void UniformAdd(Vector3& vector, float x, float y, float z);
void UniformSubtract(Vector3& vector, float x, float y, float z);

}  // namespace VectorExtensions

namespace RectTransformExtensions {

/// Its size in world units, centred on its world position; pivot and anchors are not consulted.
Rect WorldRect(const RectTransform& rect);
/// Whether their world rectangles overlap; with `allowInverse` a negative size is turned round first.
bool Overlaps(const RectTransform& a, const RectTransform& b, bool allowInverse = false);

}  // namespace RectTransformExtensions

namespace ImageExtensions {

/// Lets go of the picture, and with it of its texture unless someone else holds it.
void Unload(Image& image);

}  // namespace ImageExtensions

}  // namespace Praxim
