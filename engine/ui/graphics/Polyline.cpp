/*
 * Draws a line through its points, whole or in dashes whose pattern runs on around the corners.
 */
#include "engine/ui/graphics/Polyline.h"

#include "engine/render/Shapes.h"

namespace Praxim {

void Polyline::Describe(TypeBuilder<Polyline>& type) {
    type.Base<Graphic>()
        .Field("points", &Polyline::points, &Polyline::SetPoints)
        .Field("thickness", &Polyline::thickness, &Polyline::SetThickness)
        .Field("dashes", &Polyline::dashes, &Polyline::SetDashes);
}

void Polyline::FillMesh(Mesh& mesh) {
    const Brush brush = MakeBrush();
    if (points.empty() || !(dashes.x > 0 && dashes.y > 0)) return Shapes::AddLine(mesh, points, thickness, brush);

    // Bounds the work for a pattern that is absurdly fine, or a line that is absurdly long.
    int changesLeft = 10000;
    // Holds the dash in progress, and is empty within a gap.
    std::vector<Vector2> dash{points.front()};
    float untilChange = dashes.x;
    Vector2 at = points.front();
    for (const Vector2& next : points) {
        while (glm::distance(at, next) > untilChange && --changesLeft > 0) {
            at += glm::normalize(next - at) * untilChange;
            dash.push_back(at);
            // A single point means that a gap has just ended here. With dashes of 4 and 2 on a
            // straight line of 10, changes fall at 4 and 6.
            const bool begins = dash.size() == 1;
            untilChange = begins ? dashes.x : dashes.y;
            if (!begins) Shapes::AddLine(mesh, std::exchange(dash, {}), thickness, brush);
        }
        untilChange -= glm::distance(std::exchange(at, next), next);
        if (!dash.empty()) dash.push_back(next);
    }
    // Draws the dash that the line's end cut off, in that example from 6 to 10.
    Shapes::AddLine(mesh, dash, thickness, brush);
}

}  // namespace Praxim
