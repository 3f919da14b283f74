#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

/// Fills its parent while the parent's shape lies between two aspect ratios, and is cut down on one axis beyond them,
/// placed by its pivot. It takes over its rectangle's anchors, position and size while it is enabled.
class LenientAspectRatioFitter final : public Component {
public:
    static void Describe(TypeBuilder<LenientAspectRatioFitter>& type);

private:
    void OnEnabled() override { Fit(); }
    void OnDisabled() override;
    void OnRectResized() override { Fit(); }
    void OnParentChanged() override { Fit(); }
    void Fit();

    float minAspectRatio = 1;
    float maxAspectRatio = 1;
};

}  // namespace Praxim
