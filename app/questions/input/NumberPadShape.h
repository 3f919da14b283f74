#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

class SceneObject;

/// Lays a number pad's keys out by the shape of the screen: three to a row on a phone held upright, and two rows of
/// six on a shorter screen such as a tablet's 3:4, where four rows of keys would push the pad below the question.
/// Sits beside the pad's `GridLayout`; `spacer` is the empty cell before the 0, which only the three-column pad needs.
class NumberPadShape final : public Component {
public:
    static void Describe(TypeBuilder<NumberPadShape>& type);

    /// The keys to a row on a canvas of that height.
    static int ColumnsFor(float canvasHeight);

private:
    void OnFirstFrame() override { Apply(); }
    void OnUpdate() override { Apply(); }
    void Apply();

    Ref<SceneObject> spacer;
    float appliedFor = -1;
};

}  // namespace Praxim
