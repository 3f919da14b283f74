#pragma once

#include <vector>

#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

/// A line with round ends through points in its object's own space, solid or dashed.
class Polyline : public Graphic {
public:
    static void Describe(TypeBuilder<Polyline>& type);

    Polyline() { SetTakesHits(false); }

    const std::vector<Vector2>& Points() const { return points; }
    void SetPoints(std::vector<Vector2> value) { SetAndRefill(points, std::move(value)); }
    float Thickness() const { return thickness; }
    void SetThickness(float value) { SetAndRefill(thickness, value); }
    /// The lengths of a dash and of the gap after it, before their ends are rounded. No gap makes a solid line.
    Vector2 Dashes() const { return dashes; }
    void SetDashes(Vector2 value) { SetAndRefill(dashes, value); }

protected:
    void FillMesh(Mesh& mesh) override;

private:
    std::vector<Vector2> points;
    float thickness = 6;
    Vector2 dashes;
};

}  // namespace Praxim
