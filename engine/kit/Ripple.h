#pragma once

#include <optional>
#include <vector>

#include "engine/render/Shapes.h"
#include "engine/ui/events/Handlers.h"
#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

/// Answers a press with a wave that spreads over its object's graphic, within that graphic's rounded corners. It stays
/// still on a control that is switched off.
class Ripple final : public MeshEffect, public IPressHandler {
public:
    static void Describe(TypeBuilder<Ripple>& type);

    /// When the whole shape is washed with the colour as well.
    enum class Highlight { Never, WhilePressed };

    void SetColor(Color value) { color = value; }
    void SetHighlight(Highlight value) { highlight = value; }
    /// A wave's alpha as it sets out, and when it has filled the shape.
    void SetStartAlpha(float value) { startAlpha = value; }
    void SetEndAlpha(float value) { endAlpha = value; }

    bool HasWaves() const { return !waves.empty(); }
    /// Removes the waves at once.
    void Clear();

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void ModifyMesh(Mesh& mesh, const Graphic& graphic) override;
    bool KeepsOpaqueArea() const override { return true; }

private:
    struct Wave {
        Vector2 origin;
        /// Each from 0 to 1.
        float spread = 0, faded = 0;
        bool isHeld = true;
    };

    void OnCreated() override;
    void OnDisabled() override { Clear(); }
    Routine Animate();

    Color color = Color::Black();
    Highlight highlight = Highlight::WhilePressed;
    float startAlpha = 0.16f;
    float endAlpha = 0.08f;
    /// In place of the graphic's own.
    std::optional<CornerRadii> radius;

    std::vector<Wave> waves;
    RoutineHandle animation;
};

}  // namespace Praxim
