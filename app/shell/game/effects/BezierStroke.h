#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Polyline;

/// Draws a curved connector with the line on its own object: a Bézier curve between two points, whose handles are
/// offsets from their ends.
class BezierStroke final : public Component {
public:
    static void Describe(TypeBuilder<BezierStroke>& type);

    void UpdateLine(Vector2 start, Vector2 end);
    void UpdateHandles(Vector2 startHandle, Vector2 endHandle);
    void HandleLineRendering();
    void ClearLine();

    const std::vector<Vector2>& Points() const { return points; }

private:
    Polyline& Line();

    Vector2 start{}, end{}, startHandle{}, endHandle{};
    int resolution = 20;
    Ref<Polyline> lineGraphic;
    std::vector<Vector2> points;
};

}  // namespace Praxim
