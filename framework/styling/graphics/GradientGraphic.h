#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

struct AlphaColor;

/// Fills its rectangle with a gradient, from top to bottom or from left to right, or the other way round. Each stop
/// of the gradient is an edge across the rectangle. With an override colour, the gradient only says how opaque it is.
///
///     <GradientGraphic gradient="0 #2447C6, 1 #DCE6FF" orientation="Horizontal"/>
class GradientGraphic final : public Graphic {
public:
    enum class Orientation { Vertical, Horizontal };

    static void Describe(TypeBuilder<GradientGraphic>& type);

    /// White at the top, black at the bottom.
    static Gradient GetDefaultGradient() { return Gradient::Between(Color::White(), Color::Black()); }

    const Gradient& GetGradient() const { return gradient; }
    void SetGradient(Gradient value) { SetAndRefill(gradient, std::move(value)); }
    bool UseOverrideColor() const { return useOverrideColor; }
    void SetUseOverrideColor(bool value);
    Color OverrideColor() const { return overrideColor; }
    void SetOverrideColor(Color value);

    using Stops = std::map<int, std::shared_ptr<AlphaColor>>;
    /// Each stop as an edge across the rectangle, from the top down, or from the bottom up when flipped. `frame` is
    /// the rectangle's xMin, yMin, xMax and yMax.
    void DrawVerticalGradent(const Rect& rect, const Vector4& frame, const Stops& alphaColorDictionary, Mesh& vh) const;
    /// The same from the left, or from the right when flipped.
    void DrawHorizontalGradent(const Rect& rect, const Vector4& frame, const Stops& alphaColorDictionary,
                               Mesh& vh) const;
    /// The strip of triangles over two vertices for each stop.
    static std::vector<int> CreateIndicesList(int alphaColorCount);

protected:
    void FillMesh(Mesh& mesh) override;

private:
    Gradient gradient = GetDefaultGradient();
    Orientation orientation = Orientation::Vertical;
    bool flipDirection = false;
    bool useOverrideColor = false;
    Color overrideColor = Color::Black();
};

}  // namespace Praxim
