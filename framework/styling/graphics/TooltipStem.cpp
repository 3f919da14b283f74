/*
 * Draws a four-cornered wedge from a side of the source to the stem, in the stem's own space,
 * where the pivot is the origin. A late update compares the source's place relative to the stem
 * with the one stored last and marks the mesh dirty when it differs. The rebuild then picks the
 * wedge's four points in one of two ways, depending on whether the canvas is in the world, narrows
 * and shifts the wide end, and colours both ends. The order of the four points matters throughout:
 * it keeps the wedge from crossing itself and gives the offset its direction.
 */
#include "framework/styling/graphics/TooltipStem.h"

#include <array>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/render/Shapes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Canvas.h"

namespace Praxim {
namespace {

// In the order of the quad's vertices: the two ends of the base, then the two of the tip.
constexpr std::array<Vector2, 4> UVs{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};

float AngleBetween(Vector2 a, Vector2 b) {
    const float lengths = glm::length(a) * glm::length(b);
    // Rounding can push the quotient slightly past 1, where `acos` gives NaN, so it is clamped. A
    // vector of no length has no direction and counts as an angle of 0.
    return lengths > 0 ? std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) : 0;
}

/// 0 for a tip up and to the right of the source, 1 down and to the right, 2 up and to the left, 3 down and left.
int QuadrantOf(Vector2 toTip) {
    // A zero counts as left or down, so a zero vector lands in quadrant 3. Opposite quadrants add
    // up to 3, which `ChooseWedge` uses to find the facing corner.
    return toTip.x > 0 ? (toTip.y > 0 ? 0 : 1) : (toTip.y > 0 ? 2 : 3);
}

/// The corner nearest a tip in that quadrant, and its neighbours P and Q: for a tip up and to the right, the upper
/// right corner, the upper left (along the top side) and the lower right (along the right side).
std::array<Vector2, 3> NearestCorners(int quadrant, Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br) {
    // P is not tied to one direction: it lies along a horizontal side in quadrants 0 and 3 and
    // along an upright one in 1 and 2. Called with the same quadrant for two rectangles, the
    // results match up corner by corner.
    switch (quadrant) {
        case 0: return {tr, tl, br};
        case 1: return {br, tr, bl};
        case 2: return {tl, bl, tr};
        default: return {bl, br, tl};
    }
}

}  // namespace

void TooltipStem::Describe(TypeBuilder<TooltipStem>& type) {
    using Self = TooltipStem;
    type.Base<Graphic>()
        .Field("stemSource", &Self::stemSource)
        .Field("sourceSideSelection", &Self::sourceSideSelection)
        .Field("sourceWidth", &Self::sourceWidth)
        .Field("sourceCenterOffset", &Self::sourceCenterOffset)
        .Field("pointMode", &Self::pointMode)
        .Field("baseColorSource", &Self::baseColorSource)
        .Field("pointColorSource", &Self::pointColorSource)
        .Field("pointColor", &Self::pointColor)
        .Field("debugFilter", &Self::debugFilter);
}

// Both are defined here, where `Canvas.h` is included; the header only declares `Canvas`, though
// it holds a `Ref` to one.
TooltipStem::TooltipStem() = default;
TooltipStem::~TooltipStem() = default;

Color TooltipStem::BaseColor() const {
    switch (baseColorSource) {
        case BaseColorSource::StemSource:
            if (stemSource) {
                if (const Ref<Graphic> graphic = stemSource->GetComponent<Graphic>()) return graphic->GetColor();
            }
            // Reached without a source, and also when the source has no graphic.
            return GetColor();
        case BaseColorSource::Self: return GetColor();
        case BaseColorSource::Point: return PointColor();
    }
    throw ArgumentOutOfRangeException("baseColorSource");
}

Color TooltipStem::PointColor() const {
    switch (pointColorSource) {
        case PointColorSource::Parent:
            // Climbs past ancestors that are inactive or have no graphic, up to the root if need
            // be.
            for (const SceneObject* above = Object().ParentOrNull(); above; above = above->ParentOrNull()) {
                if (const Ref<Graphic> graphic = above->GetComponent<Graphic>();
                    graphic && above->ActiveInHierarchy()) {
                    return graphic->GetColor();
                }
            }
            return pointColor;
        case PointColorSource::Child:
            // Looks at direct children only, and the first active one with a graphic decides.
            for (const Ref<SceneObject>& child : Object().Children()) {
                if (const Ref<Graphic> graphic = child->GetComponent<Graphic>();
                    graphic && child->ActiveInHierarchy()) {
                    return graphic->GetColor();
                }
            }
            return pointColor;
        // The two colours can name each other as their source. Returning the plain field in that
        // case ends what would otherwise be an endless recursion between this method and
        // `BaseColor`.
        case PointColorSource::Base: return baseColorSource == BaseColorSource::Point ? pointColor : BaseColor();
        default: return pointColor;
    }
}

void TooltipStem::OnLateUpdate() {
    if (!stemSource) return;
    // Only a move of the source or of the stem itself calls for a new wedge.
    const Rect source = stemSource->WorldRect(), own = GetRectTransform().WorldRect();
    // The place is relative, so a source and stem that move together need no rebuild: a source at
    // (100, 50) and a stem at (80, 20) give (20, 30), and still do after both move by 10.
    const Rect both{source.x - own.x, source.y - own.y, source.width, source.height};
    if (both == followed) return;
    followed = both;
    // Upright on its canvas, which in the world may be turned.
    const Ref<Canvas>& canvas = RootCanvas();
    // Without a canvas, upright means no rotation at all.
    const Quaternion upright = canvas ? canvas->GetTransform().Rotation() : Quaternion();
    if (GetTransform().Rotation() != upright) {
        if (Allow(debugFilter, DebugLevel::Warning)) Logger::Warning("Rotation not supported", this);
        GetTransform().SetRotation(upright);
    }
    MarkMeshDirty();
}

TooltipStem::Wedge TooltipStem::ChooseWedge() const {
    const Transform& self = GetTransform();
    const auto local = [&](Vector2 world) { return Vector2(self.InverseTransformPoint({world, 0})); };
    const Rect screen = stemSource->WorldRect();
    const Vector2 tl = local({screen.x, screen.Max().y}), tr = local(screen.Max()), bl = local(screen.Min()),
                  br = local({screen.Max().x, screen.y});
    const Vector2 center = local(screen.Center());
    // The source's centre as seen from the pivot, turned round, points from the source to the tip.
    // A centre right on the pivot has no direction and is not normalised, which would divide by
    // zero.
    const Vector2 toTip = glm::length(center) > 0 ? -glm::normalize(center) : Vector2();

    Wedge wedge;
    auto& [a, b, tip0, tip1] = wedge;
    // For a fixed side, `a` is the left or the upper end. `FillMesh` relies on this when it turns
    // the offset into a direction.
    switch (sourceSideSelection) {
        case RectSide::Top: std::tie(a, b) = std::pair(tl, tr); break;
        case RectSide::Bottom: std::tie(a, b) = std::pair(bl, br); break;
        case RectSide::Left: std::tie(a, b) = std::pair(tl, bl); break;
        case RectSide::Right: std::tie(a, b) = std::pair(tr, br); break;
        case RectSide::AutoNearest:
        case RectSide::AutoNearestSecond: {
            const int quadrant = QuadrantOf(toTip);
            const auto [corner, p, q] = NearestCorners(quadrant, bl, tl, tr, br);
            // The stem's own corners that face them: h opposite the corner, m and n across from p and q.
            const Rect ownRect = GetRectTransform().GetRect();
            const Vector2 ownBL = ownRect.Min(), ownTL{ownRect.x, ownRect.Max().y}, ownTR = ownRect.Max(),
                          ownBR{ownRect.Max().x, ownRect.y};
            const auto [ownCorner, m, n] = NearestCorners(quadrant, ownBL, ownTL, ownTR, ownBR);
            // The stem's corner that faces the source's nearest one: for a stem up and to the
            // right of the source, its lower left.
            const Vector2 h = NearestCorners(3 - quadrant, ownBL, ownTL, ownTR, ownBR)[0];
            const bool towardsP = TowardsP(corner, p, q);
            const Vector2 other = towardsP ? p : q;
            // The facing edge runs from `h` to the corner across from the side not chosen. With
            // the source's top side as base in quadrant 0, that is `n`, the stem's lower right,
            // which makes its bottom edge the narrow end.
            const Vector2 edge = towardsP ? n : m;
            // Makes `a` the right or upper end, the reverse of the fixed horizontal sides, because
            // `FillMesh` measures the offset along `a - b` here. The tips are swapped along with
            // the ends, so that `tip0` stays on the side of `b` and the outline does not cross
            // itself.
            if (corner.x < other.x || corner.y < other.y) {
                std::tie(a, b, tip0, tip1) = std::tuple(other, corner, edge, h);
            } else {
                std::tie(a, b, tip0, tip1) = std::tuple(corner, other, h, edge);
            }
            // Both tips meet at the origin, and the wedge becomes a triangle.
            if (pointMode == PointMode::Pivot) tip0 = tip1 = {};
            break;
        }
        default: throw ArgumentOutOfRangeException("sourceSideSelection");
    }
    return wedge;
}

// Takes the source's true corners instead of its upright world rectangle, so a source turned in
// space keeps its shape; the depth in the stem's space is dropped. The quadrant comes from the
// source's position, not from its centre, and `pointMode` plays no part. The fixed sides run
// clockwise round the source.
TooltipStem::Wedge TooltipStem::ChooseWorldWedge() const {
    const Transform& self = GetTransform();
    const auto local = [&](Vector3 world) { return Vector2(self.InverseTransformPoint(world)); };
    const auto [bl, tl, tr, br] = stemSource->WorldCorners();
    const Vector2 lowerLeft = local(bl), upperLeft = local(tl), upperRight = local(tr), lowerRight = local(br);
    Wedge wedge;
    switch (sourceSideSelection) {
        case RectSide::Top: wedge.a = upperLeft, wedge.b = upperRight; break;
        case RectSide::Bottom: wedge.a = lowerRight, wedge.b = lowerLeft; break;
        case RectSide::Left: wedge.a = lowerLeft, wedge.b = upperLeft; break;
        case RectSide::Right: wedge.a = upperRight, wedge.b = lowerRight; break;
        case RectSide::AutoNearest:
        case RectSide::AutoNearestSecond: {
            const Vector2 pivot = local(stemSource->GetTransform().Position());
            const Vector2 toTip = glm::length(pivot) > 0 ? -glm::normalize(pivot) : Vector2();
            const auto [corner, p, q] = NearestCorners(QuadrantOf(toTip), lowerLeft, upperLeft, upperRight, lowerRight);
            wedge.a = corner;
            wedge.b = TowardsP(corner, p, q) ? p : q;
            break;
        }
        default: throw ArgumentOutOfRangeException("sourceSideSelection");
    }
    return wedge;
}

// The points must be in the stem's space, since the angles are taken at its origin. For a corner
// at (-1, -1), P at (-5, -1) and Q at (-1, -3), the angles are about 34 and 27 degrees:
// `AutoNearest` takes P and `AutoNearestSecond` takes Q. With equal angles, `AutoNearest` takes Q.
bool TooltipStem::TowardsP(Vector2 corner, Vector2 p, Vector2 q) const {
    // The nearest side is the one seen under the wider angle from the tip.
    const bool pLooksWider = AngleBetween(corner, p) > AngleBetween(corner, q);
    return pLooksWider == (sourceSideSelection == RectSide::AutoNearest);
}

const Ref<Canvas>& TooltipStem::RootCanvas() {
    // The search is repeated for as long as it finds nothing.
    if (!rootCanvas) rootCanvas = GetCanvas();
    return rootCanvas;
}

void TooltipStem::FillMesh(Mesh& mesh) {
    if (!stemSource || !stemSource->Object().ActiveInHierarchy()) return;
    const Ref<Canvas>& canvas = RootCanvas();
    const bool inWorld = canvas && canvas->GetRenderMode() == RenderMode::WorldSpace;
    const auto [a, b, tip0, tip1] = inWorld ? ChooseWorldWedge() : ChooseWedge();
    // The offset moves the base towards the right end of a side that lies across, and the upper end of one that stands.
    const bool across = sourceSideSelection == RectSide::Top || sourceSideSelection == RectSide::Bottom;
    const Vector2 towardsEnd = (across ? b - a : a - b) / 2.0f;
    const Vector2 middle = (a + b) / 2.0f + towardsEnd * sourceCenterOffset;
    // In the world the base is always the whole side.
    const float width = inWorld ? 1 : Clamp01(sourceWidth);
    const Color32 base = BaseColor(), point = PointColor();
    // The ends are drawn in towards the shifted middle, which keeps the base on its side for
    // offsets from -1 to 1. On a top side from -10 to 10, an offset of 0.5 puts the middle at 5,
    // and a width of 0.5 then gives a base from -2.5 to 7.5.
    const std::array<Vertex, 4> quad{{{Lerp(middle, a, width), base, UVs[0]},
                                      {Lerp(middle, b, width), base, UVs[1]},
                                      {tip0, point, UVs[2]},
                                      {tip1, point, UVs[3]}}};
    // Taken before the quad is added, so that the outline below refers to the quad's own four
    // vertices.
    const int first = mesh.VertexCount();
    mesh.AddQuad(quad);
    // Its sides are feathered like the other shapes' edges; that takes the outline clockwise.
    const Vector2 u = quad[1].Position - quad[0].Position, v = quad[2].Position - quad[0].Position;
    // With y upwards, a negative cross product means a clockwise turn: (2, 0) and (1, -1) give -2.
    // Which way the points run depends on the side chosen, so it is measured here.
    const bool clockwise = u.x * v.y - u.y * v.x < 0;
    const std::array<int, 4> outline = clockwise ? std::array{first, first + 1, first + 2, first + 3}
                                                 : std::array{first + 3, first + 2, first + 1, first};
    if (IsUpright()) Shapes::Feather(mesh, outline, PixelSize());
}

}  // namespace Praxim
