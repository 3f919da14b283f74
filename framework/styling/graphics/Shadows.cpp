/*
 * Builds the meshes of soft shadows. A rebuild takes the moved and grown rectangle first and then
 * limits the blur to it. The box hands the result to the shared shape code, while the circle picks
 * a mode, sizes its two buffers for that mode and writes them by index before giving them to the
 * mesh. Mode, buffer sizes and vertex order depend on one another, so a change to one has to be
 * carried through the rest.
 */
#include "framework/styling/graphics/Shadows.h"

#include <algorithm>
#include <numbers>

#include "engine/render/Rects.h"
#include "engine/render/Shapes.h"
#include "framework/styling/graphics/GuiUtils.h"

namespace Praxim {

void ShadowGraphic::Describe(TypeBuilder<ShadowGraphic>& type) {
    type.Base<Graphic>()
        .Field("offset", &ShadowGraphic::offset, &ShadowGraphic::SetOffset)
        .Field("blur", &ShadowGraphic::blur, &ShadowGraphic::SetBlur)
        .Field("spread", &ShadowGraphic::spread, &ShadowGraphic::SetSpread)
        .Field("fillCenter", &ShadowGraphic::fillCenter, &ShadowGraphic::SetFillCenter);
}

Rect ShadowGraphic::SpreadRect() const {
    const Rect moved = GetRectTransform().GetRect();
    // Rectangles have y upwards but the offset has it downwards, hence the minus: (2, 5) puts the
    // shape 2 to the right and 5 lower.
    return Rects::Grown({moved.x + offset.x, moved.y - offset.y, moved.width, moved.height}, spread);
}

// Writes the field directly instead of through `SetBlur`, as it runs in the middle of a rebuild. A
// side of 8 turns a blur of 5 into 4. A negative side counts as 0, which keeps the clamp's upper
// bound from falling below its lower one.
float ShadowGraphic::LimitBlur(float side) {
    blur = std::clamp(blur, 0.0f, std::max(side, 0.0f) / 2);
    return blur;
}

// Half of the band, one `blur`, lies outside the edge. The blur may not have been limited yet, so
// this can be larger than what is drawn.
std::optional<Rect> ShadowGraphic::EstimateBounds() const {
    return Rects::Grown(SpreadRect(), std::max(blur, 0.0f) + 1);
}

void BoxShadow::Describe(TypeBuilder<BoxShadow>& type) {
    type.Base<ShadowGraphic>().Field("cornerRounding", &BoxShadow::cornerRounding, &BoxShadow::SetCornerRounding);
}

void BoxShadow::FillMesh(Mesh& mesh) {
    const Rect shape = SpreadRect();
    const float blur = LimitBlur(std::min(shape.width, shape.height));
    const Brush brush = MakeBrush();
    if (blur < 0.001f) return Shapes::AddRoundedRect(mesh, shape, {}, brush);
    // The corners follow the limited blur: 4 with a rounding of 0.5 gives a radius of 2.
    Shapes::AddShadow(mesh, shape, CornerRadii(blur * cornerRounding), blur, brush, !FillCenter());
}

void CircleShadow::Describe(TypeBuilder<CircleShadow>& type) {
    type.Base<ShadowGraphic>().Field("segments", &CircleShadow::segments, &CircleShadow::SetSegments);
}

namespace {

/// A point's place in a rectangle, from 0 to 1 on each axis.
Vector2 NormalisedIn(Vector2 point, const Rect& rect) {
    // A side of no length gives 0 instead of a division by zero.
    const auto share = [](float offset, float side) { return side > 0 ? std::clamp(offset / side, 0.0f, 1.0f) : 0; };
    return {share(point.x - rect.x, rect.width), share(point.y - rect.y, rect.height)};
}

/// The rim point's direction: clockwise from the top.
Vector2 RimDirection(int point, float angleStep) {
    // With 4 segments, point 0 lies at (0, 1) and point 1 at (1, 0).
    const float angle = std::numbers::pi_v<float> / 2 - static_cast<float>(point) * angleStep;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

void CircleShadow::FillMesh(Mesh& mesh) {
    const Rect shape = SpreadRect();
    const float blur = LimitBlur(std::min(shape.width, shape.height));
    const bool blurIsZero = blur < 0.001f;
    // Neither a band nor a centre is left to draw; `mode` keeps its earlier value.
    if (blurIsZero && !FillCenter()) return;
    // This has to come first: the buffer sizes follow from the mode, and `PrepareHollowCircle`
    // reads it too.
    mode = DetermineMode(FillCenter(), blurIsZero);
    ValidateArraySizes();
    const float angleStep = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    // With the blur at most half of the shorter side, a 20 by 30 shape and a blur of 10 give an
    // inner radius of 0 and an outer one of 20.
    const Rect inner = Rects::Grown(shape, -blur), outer = Rects::Grown(shape, blur);
    switch (mode) {
        case Mode::MaxBlur:
        case Mode::FillNoBlur: PrepareSimpleCircle(shape, angleStep, mode == Mode::MaxBlur); break;
        case Mode::FillWithBlur: PrepareBlurredCircle(inner, outer, angleStep); break;
        case Mode::NoFillWithBlur: PrepareHollowCircle(inner, outer, angleStep); break;
        default: throw ArgumentOutOfRangeException("mode");
    }
    mesh.AddStream(vertices, indices);
}

CircleShadow::Mode CircleShadow::DetermineMode(bool fillCenter, bool blurIsZero) {
    if (fillCenter) return blurIsZero ? Mode::FillNoBlur : Mode::FillWithBlur;
    return Mode::NoFillWithBlur;
}

// The sizes must be exact, because `PrepareOuterIndices` takes the end of `indices` as the end of
// the ring. With 20 segments, a filled and blurred circle has 41 vertices and 180 indices: 60 for
// the fan, then 120 for the ring.
void CircleShadow::ValidateArraySizes() {
    const auto [vertexCount, indexCount] = [&]() -> std::pair<int, int> {
        switch (mode) {
            case Mode::FillWithBlur: return {2 * segments + 1, 9 * segments};
            case Mode::NoFillWithBlur: return {2 * segments, 6 * segments};
            default: return {segments + 1, 3 * segments};
        }
    }();
    vertices.resize(vertexCount);
    indices.resize(indexCount);
}

void CircleShadow::PrepareSimpleCircle(const Rect& rect, float angleStep, bool isMaxBlur) {
    const Color color = GetColor(), rim = isMaxBlur ? color.WithAlpha(0) : color;
    const Vector2 centre = rect.Center();
    const float radius = std::min(rect.width, rect.height) / 2;
    vertices[0] = GuiUtils::CreateVertex(centre, color, {0, 0});
    for (int i = 0; i < segments; ++i) {
        const Vector2 point = centre + RimDirection(i, angleStep) * radius;
        vertices[i + 1] = GuiUtils::CreateVertex(point, rim, NormalisedIn(point, rect));
    }
    PrepareInnerIndices(3 * segments, 1);
}

void CircleShadow::PrepareBlurredCircle(const Rect& inner, const Rect& outer, float angleStep) {
    vertices[0] = GuiUtils::CreateVertex(inner.Center(), GetColor(), {0, 0});
    PrepareHollowCircle(inner, outer, angleStep);
    // Inner rim points have the odd numbers here, so the fan steps by 2; the ring's indices start
    // right behind the fan's.
    PrepareInnerIndices(3 * segments, 2);
    PrepareOuterIndices(1, 3 * segments);
}

void CircleShadow::PrepareHollowCircle(const Rect& inner, const Rect& outer, float angleStep) {
    // Vertex 0 is the centre when there is one, which moves the rim pairs up by one.
    const int first = mode == Mode::FillWithBlur ? 1 : 0;
    const Color color = GetColor();
    const Vector2 centre = outer.Center();
    const float innerRadius = std::min(inner.width, inner.height) / 2,
                outerRadius = std::min(outer.width, outer.height) / 2;
    for (int i = 0; i < segments; ++i) {
        const Vector2 direction = RimDirection(i, angleStep);
        const Vector2 near = centre + direction * innerRadius, far = centre + direction * outerRadius;
        vertices[first + 2 * i] = GuiUtils::CreateVertex(near, color, NormalisedIn(near, outer));
        vertices[first + 2 * i + 1] = GuiUtils::CreateVertex(far, color.WithAlpha(0), NormalisedIn(far, outer));
    }
    if (mode == Mode::NoFillWithBlur) PrepareOuterIndices(0, 0);
}

void CircleShadow::PrepareInnerIndices(int count, int indexStep) {
    int rim = 1;
    for (int position = 0; position + 2 < count; position += 3, rim += indexStep) {
        const bool last = position + 3 >= count;
        // With 3 segments and a step of 2 the triangles are 0 1 3, 0 3 5 and 0 5 1: the last
        // returns to the first rim point.
        indices[position] = 0;
        indices[position + 1] = rim;
        indices[position + 2] = last ? 1 : rim + indexStep;
    }
}

void CircleShadow::PrepareOuterIndices(int startIndex, int startPosition) {
    const int firstOuter = startIndex + 1;
    for (int position = startPosition, near = startIndex; position + 5 < std::ssize(indices);
         position += 6, near += 2) {
        // The last quad closes the ring on the first pair. With 3 segments from vertex 1, the
        // first quad is 1 2 4 and 1 4 3, the last 5 6 2 and 5 2 1.
        const int far = near + 1, nextFar = position + 6 < std::ssize(indices) ? far + 2 : firstOuter;
        const int triangles[]{near, far, nextFar, near, nextFar, nextFar - 1};
        std::ranges::copy(triangles, indices.begin() + position);
    }
}

}  // namespace Praxim
