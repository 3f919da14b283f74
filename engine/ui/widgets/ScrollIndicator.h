#pragma once

#include <array>

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/widgets/ScrollAxis.h"

namespace Praxim {

/// The thin bars that show where a scroll view is while it moves.
class ScrollIndicator final : public Graphic {
public:
    static Ref<ScrollIndicator> Create(SceneObject& viewport, Color color);

    /// It fades away soon after the last call.
    void Show(const std::array<ScrollAxis, 2>& state);

private:
    void FillMesh(Mesh& mesh) override;
    void OnEnabled() override;
    Routine FadeWhenIdle();

    std::array<ScrollAxis, 2> axes;
    double shownAt = 0;
    RoutineHandle lingering;
};

}  // namespace Praxim
