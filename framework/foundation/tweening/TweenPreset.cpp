/*
 * Turns stored tween settings into a duration and into calls on a tween. An asset hands out its
 * settings by value, so a component can't change the shared ones.
 */
#include "framework/foundation/tweening/TweenPreset.h"

#include <cmath>

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void TweenPreset::Describe(TypeBuilder<TweenPreset>& type) {
    type.Field("durationMode", &TweenPreset::durationMode)
        .Field("duration", &TweenPreset::duration)
        .Field("valueSpeed", &TweenPreset::valueSpeed)
        .Field("easing", &TweenPreset::easing)
        .Field("isUsingAdvancedSettings", &TweenPreset::isUsingAdvancedSettings)
        .Field("amplitude", &TweenPreset::amplitude)
        .Field("period", &TweenPreset::period)
        .Field("delay", &TweenPreset::delay);
}

float TweenPreset::CalculateDuration(float delta) const {
    if (durationMode == DurationMode::Duration) return duration;
    // At a speed of 25, a delta of 50 takes 2 seconds. The delta is a size without a sign, and a
    // speed of 0 or less gives 0 seconds.
    return valueSpeed > 0 ? delta / valueSpeed : 0;
}

Tween TweenPreset::ApplyTo(const Tween& tween) const {
    if (isUsingAdvancedSettings || ShouldUseAdvancedParametersFor(easing)) {
        tween.SetEase(easing, amplitude, period);
    } else {
        tween.SetEase(easing);
    }
    // A delay within a millisecond of 0 counts as none.
    return std::abs(delay) > 0.001f ? tween.SetDelay(delay) : tween;
}

void TweenPresetAsset::Describe(TypeBuilder<TweenPresetAsset>& type) {
    type.Field("presetData", &TweenPresetAsset::presetData);
}

TweenPresetAsset::operator TweenPreset() const {
    TweenPreset copy = presetData;
    copy.isUsingAdvancedSettings = false;
    return copy;
}

}  // namespace Praxim
