/*
 * Builds a tween that punches an object's scale from tunable settings, and lets a component replay
 * it on its own object, ending the punch under way before a new one starts.
 */
#include "framework/ui/animations/PunchTween.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Praxim {

void PunchTweenPreset::Describe(TypeBuilder<PunchTweenPreset>& type) {
    type.Field("punchSettings", &PunchTweenPreset::punchSettings)
        .Field("punchAxis", &PunchTweenPreset::punchAxis)
        .Field("punchAxisScale", &PunchTweenPreset::punchAxisScale)
        .Field("vibrato", &PunchTweenPreset::vibrato)
        .Field("elasticity", &PunchTweenPreset::elasticity);
}

Tween PunchTweenPreset::CreateTweenOn(Transform& transform) const {
    const Vector3 punch = punchAxis * punchAxisScale;
    // The length of the whole punch decides the duration: an axis of (1, 1, 1) with a scale of 2
    // gives 2·√3, about 3.46.
    const float duration = punchSettings.CalculateDuration(glm::length(punch));
    return punchSettings.ApplyTo(Tweens::PunchScale(transform, punch, duration, {vibrato, elasticity}))
        .OnKill({&transform, [&transform] { transform.SetLocalScale(Vector3(1)); }});
}

void PunchTweenBehaviour::Describe(TypeBuilder<PunchTweenBehaviour>& type) {
    type.Base<Component, PunchTweenPreset>()
        .Method("Play", &PunchTweenBehaviour::Play)
        .Method("Stop", &PunchTweenBehaviour::Stop);
}

void PunchTweenBehaviour::Play() {
    // Has to come before the assignment, which replaces the handle to the old tween.
    Stop();
    tweener = CreateTweenOn(GetTransform());
}

}  // namespace Praxim
