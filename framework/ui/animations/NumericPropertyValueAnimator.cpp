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
        .Field("settings", &NumericPropertyValueAnimator::settings)
        .Field("settingsAsset", &NumericPropertyValueAnimator::settingsAsset)
        .Field("debugLevel", &NumericPropertyValueAnimator::debugLevel);
}

bool NumericPropertyValueAnimator::IsTypeSupported(const Type& type) const {
    return &type == &TypeOf<int>() || &type == &TypeOf<float>();
}

template <class T>
void NumericPropertyValueAnimator::AnimateValue(T to, Setter setter) {
    const T from = std::exchange(previousValueMemory, to).template TryAs<T>().value_or(to);
    if (Allow(debugLevel, DebugLevel::Verbose)) {
        Logger::Info(Format("AnimateValue<{0}>() {1} -> {2}", TypeOf<T>().Name(), from, to), this);
    }
    const TweenPreset preset = settingsAsset ? TweenPreset(*settingsAsset) : settings;
    const float duration = preset.CalculateDuration(std::abs(static_cast<float>(to) - static_cast<float>(from)));
    ClearTweenIfNeeded();
    currentTween = preset.ApplyTo(Tweens::FromTo(this, [setter](T step) { setter(step); }, from, to, duration));
}

void NumericPropertyValueAnimator::Receive(const Value& value, Setter setter) {
    if (const auto* whole = std::get_if<int>(&value.Held())) return AnimateValue(*whole, std::move(setter));
    if (const auto* number = std::get_if<float>(&value.Held())) return AnimateValue(*number, std::move(setter));
    previousValueMemory = {};
    throw ArgumentException("Unsupported type: " + ValueConversion::TypeNameOf(value));
}

}  // namespace Praxim
