#pragma once

#include <array>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Praxim {

class Canvas;
class SceneObject;

/// What the graphics that build their own meshes share.
namespace GuiUtils {

/// Bottom left, top left, top right, bottom right.
inline constexpr std::array<Vector2, 4> DefaultUVs{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

Vertex CreateVertex(Vector2 position, Color vertColor, Vector2 uv);
/// Four corners, with `DefaultUVs` when no texture coordinates are given.
std::array<Vertex, 4> CreateUIVertexQuad(std::span<const Vector2, 4> vertices, Color color,
                                         std::span<const Vector2> uvs = DefaultUVs);
/// A rectangle as one quad, from its bottom left corner round by the top.
void DrawQuad(float leftEdge, float topEdge, float rightEdge, float bottomEdge, Mesh& vh, Color color);

/// Puts the child under the parent where the parent is, unrotated, unscaled and on the parent's layer.
void SetParentAndAlign(SceneObject* child, SceneObject* parent);

/// A length in whole pixels on a pixel-perfect canvas.
float GetPixelAdjustedFloat(const Canvas* canvas, float f);
/// Half a length, rounded up to whole pixels on a pixel-perfect canvas.
float GetPixelAdjustedHalfFloat(const Canvas* canvas, float f);
/// Whether the number is a perfect square, which is what the half length above asks.
bool PowerOfTwo(int num);

/// The point turned about the pivot by Euler angles in degrees.
Vector3 RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles);

}  // namespace GuiUtils
}  // namespace Praxim
