#pragma once

#include "engine/core/Gradient.h"
#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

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
