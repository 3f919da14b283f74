#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/tweening/TweenPreset.h"

namespace Praxim {

/// A swelling along an axis that springs back.
struct PunchTweenPreset {
    static void Describe(TypeBuilder<PunchTweenPreset>& type);

    /// However it ends, it leaves a scale of 1.
    Tween CreateTweenOn(Transform& transform) const;

    TweenPreset punchSettings;
    Vector3 punchAxis{1};
    float punchAxisScale = 1;
    int vibrato = 10;
    float elasticity = 1;
};

/// Punches its object. Markup writes the preset's fields on the component itself.
class PunchTweenBehaviour final : public Component, public PunchTweenPreset {
public:
    static void Describe(TypeBuilder<PunchTweenBehaviour>& type);

    void Play();
    void Stop() { tweener.Kill(true); }

private:
    Tween tweener;
};

}  // namespace Praxim
