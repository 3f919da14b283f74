#pragma once

#include "engine/scene/SceneObject.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// Tells whoever listens that its rectangle changed size.
class RectTransformChangeEvents final : public Component {
public:
    static void Describe(TypeBuilder<RectTransformChangeEvents>& type);

    InterfacedEngineEvent DimensionsChanged;

private:
    void OnRectResized() override { DimensionsChanged.Invoke(); }
};

}  // namespace Praxim
