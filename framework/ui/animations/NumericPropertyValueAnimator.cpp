/*
 * Animates a bound int or float towards each new value through the setter that comes with it.
 * `Receive` picks the number type, `AnimateValue` works out where to start, and `Animate` builds
 * the tween with a duration that depends on the distance. Two fields link one change to the next:
 * `previousValueMemory` holds the last target and `currentTween` the tween that the next change
 * replaces.
 */
#include "framework/ui/animations/NumericPropertyValueAnimator.h"

#include <cmath>
#include <utility>

#include "engine/core/Format.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "framework/events/handlers/ValueConversion.h"

namespace Praxim {

void NumericPropertyValueAnimator::Describe(TypeBuilder<NumericPropertyValueAnimator>& type) {
    type.Base<ValueEventPlugin>()
        .Field("settingsSource", &NumericPropertyValueAnimator::settingsSource)
        .Field("settings", &NumericPropertyValueAnimator::settings)
        .Field("settingsAsset", &NumericPropertyValueAnimator::settingsAsset)
        .Field("debugLevel", &NumericPropertyValueAnimator::debugLevel);
}

bool NumericPropertyValueAnimator::IsTypeSupported(const Type& type) const {
    // Compares addresses, so only exactly these two types pass.
    return &type == &TypeOf<int>() || &type == &TypeOf<float>();
}

template <class T>
void NumericPropertyValueAnimator::AnimateValue(T toValue, Setter setter) {
    // The new target is stored at once, not when the tween ends. If 15 arrives while the count
    // from 0 to 10 is still running, the next count starts from 10 and not from the number on
    // display.
    const T from = std::exchange(previousValueMemory, toValue).template TryAs<T>().value_or(toValue);
    if (Allow(debugLevel, DebugLevel::Verbose)) {
        Logger::Info(Format("AnimateValue<{0}>() {1} -> {2}", TypeOf<T>().Name(), from, toValue), this);
    }
    const ActionOf<T> step{this, [setter](T value) { setter(value); }};
    if constexpr (std::is_same_v<T, float>) {
        currentTween = AnimateFloatValue(from, step, toValue);
    } else {
        currentTween = AnimateIntValue(from, step, toValue);
    }
}

// The template's body is in this source file, so other files can link only to the types
// instantiated here.
template void NumericPropertyValueAnimator::AnimateValue<int>(int, Setter);
template void NumericPropertyValueAnimator::AnimateValue<float>(float, Setter);

Tween NumericPropertyValueAnimator::AnimateFloatValue(float from, ActionOf<float> setter, float to) {
    return Animate(from, std::move(setter), to);
}

Tween NumericPropertyValueAnimator::AnimateIntValue(int from, ActionOf<int> setter, int to) {
    return Animate(from, std::move(setter), to);
}

TweenPreset NumericPropertyValueAnimator::Preset() const {
    // Falls back to the component's own settings when the shared preset is selected but none is
    // assigned.
    if (settingsSource == TweenSettingsSource::Local || !settingsAsset) return settings;
    return TweenPreset(*settingsAsset);
}

template <class T>
Tween NumericPropertyValueAnimator::Animate(T from, ActionOf<T> setter, T to) {
    const TweenPreset preset = Preset();
    // Both ends become floats before the subtraction, since the difference of two distant ints
    // could overflow. Counting down works alike: 10 to 4 is a distance of 6.
    const float duration = preset.CalculateDuration(std::abs(static_cast<float>(to) - static_cast<float>(from)));
    // The old tween has to stop first, or both would call their setters in turn.
    ClearTweenIfNeeded();
    return preset.ApplyTo(Tweens::FromTo(this, std::move(setter), from, to, duration));
}

void NumericPropertyValueAnimator::Receive(const Value& value, Setter setter) {
    if (const auto* whole = std::get_if<int>(&value.Held())) return AnimateValue(*whole, std::move(setter));
    if (const auto* number = std::get_if<float>(&value.Held())) return AnimateValue(*number, std::move(setter));
    // Forgets the last number, so that the next valid one starts from itself instead of from a
    // value before the failure.
    previousValueMemory = {};
    throw ArgumentException("Unsupported type: " + ValueConversion::TypeNameOf(value));
}

}  // namespace Praxim
