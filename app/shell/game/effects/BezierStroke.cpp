/*
 * Samples a cubic Bézier curve into points and hands them to a `Polyline` on the same object.
 * Changing the ends or the handles redraws at once from the stored values, so either can be
 * updated without the other.
 */
#include "app/shell/game/effects/BezierStroke.h"

#include "app/shell/game/effects/BezierItem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Polyline.h"

namespace Praxim {

void BezierStroke::Describe(TypeBuilder<BezierStroke>& type) {
    type.Base<Component>()
        .Field("start", &BezierStroke::start)
        .Field("end", &BezierStroke::end)
        .Field("startHandle", &BezierStroke::startHandle)
        .Field("endHandle", &BezierStroke::endHandle)
        .Field("resolution", &BezierStroke::resolution);
}

Polyline& BezierStroke::Line() {
    if (!lineGraphic) lineGraphic = Object().GetOrAddComponent<Polyline>();
    return *lineGraphic;
}

void BezierStroke::UpdateLine(Vector2 from, Vector2 to) {
    start = from;
    end = to;
    HandleLineRendering();
}

void BezierStroke::UpdateHandles(Vector2 fromHandle, Vector2 toHandle) {
    startHandle = fromHandle;
    endHandle = toHandle;
    HandleLineRendering();
}

void BezierStroke::HandleLineRendering() {
    points.clear();
    // At least one step avoids a division by zero below. Both ends are included, so a resolution
    // of 20 gives 21 points.
    const int steps = std::max(resolution, 1);
    for (int i = 0; i <= steps; ++i) {
        // Handles move with their ends: a start of (10, 0) with a handle of (5, 0) puts the
        // control point at (15, 0).
        const Vector3 point = BezierPoint(Vector3(start, 0), Vector3(start + startHandle, 0),
                                          Vector3(end + endHandle, 0), Vector3(end, 0), static_cast<float>(i) / steps);
        points.emplace_back(point.x, point.y);
    }
    Line().SetPoints(points);
}

// The ends and handles are kept, so the next `HandleLineRendering` draws the curve again.
void BezierStroke::ClearLine() {
    points.clear();
    Line().SetPoints({});
}

}  // namespace Praxim
