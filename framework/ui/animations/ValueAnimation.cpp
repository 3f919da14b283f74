/*
 * Drives a number towards a target with a tween and tells listeners about each change. The tween
 * reads and writes through CurrentValue and SetCurrentValue, so animated steps and direct
 * assignments raise the same events. One tween handle is kept: while it is active, a new target
 * redirects it instead of starting a second one. Targets of unknown type are converted first and
 * then take the same path.
 */
#include "framework/ui/animations/ValueAnimation.h"

#include <concepts>
#include <optional>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "framework/events/handlers/ValueConversion.h"

namespace Praxim {

template <class T>
void ValueAnimation<T>::Describe(TypeBuilder<ValueAnimation>& type) {
    type.template Base<Component>()
        .Field("onAnimate", &ValueAnimation::onAnimate)
        .Field("useStringConverter", &ValueAnimation::useStringConverter)
        .Field("stringConverter", &ValueAnimation::stringConverter)
        .Field("formatString", &ValueAnimation::formatString)
        .Field("duration", &ValueAnimation::Duration)
        .Field("easingType", &ValueAnimation::EasingType)
        .Field("loopType", &ValueAnimation::loopType)
        .Field("loopCount", &ValueAnimation::loopCount)
        .Field("debug", &ValueAnimation::DebugEnabled)
        .Field("initialValue", &ValueAnimation::initialValue, &ValueAnimation::SetInitialValue)
        .Field("invokeOnStart", &ValueAnimation::invokeOnStart)
        .Property("CurrentValue", &ValueAnimation::CurrentValue, &ValueAnimation::SetCurrentValue)
        .Method("SetTargetValue", &ValueAnimation::SetTargetValue)
        .Method("SetBoxedTargetValue", &ValueAnimation::SetBoxedTargetValue)
        .Method("StopAnimation", &ValueAnimation::StopAnimation)
        .Method("SkipAnimation", &ValueAnimation::SkipAnimation);
}

template <class T>
void ValueAnimation<T>::OnFirstFrame() {
    // Raises the starting value even if it never changed. An initial value of 0 equals the
    // default, so without this listeners would hear nothing of it.
    if (invokeOnStart) InvokeEvents();
}

template <class T>
void ValueAnimation<T>::SetCurrentValue(T newValue) {
    // Steps that give the same value again are silent. An int on a slow tween raises 3 once,
    // however many frames it stays at 3.
    if (std::exchange(value, newValue) != newValue) InvokeEvents();
}

template <class T>
void ValueAnimation<T>::SetInitialValue(T newValue) {
    initialValue = newValue;
    // While a tween is active it owns the current value, and writing here would make it jump.
    if (!activeTween) SetCurrentValue(newValue);
}

template <class T>
void ValueAnimation<T>::InvokeEvents() {
    onAnimate.Invoke(value);
    if (useStringConverter) {
        // With no format given the plain text of the number is raised; otherwise the format
        // decides how the value is shown.
        stringConverter.Invoke(formatString.empty() ? ToText(value) : Format(formatString, value));
    }
}

template <class T>
void ValueAnimation<T>::SetTargetValue(T target) {
    targetValue = target;
    if (DebugEnabled) Trace(Format("Current Value: {0} Anim Target: {1} Duration: {2}", value, target, Duration));
    if (activeTween) {
        Trace("Restarting tween.");
        // Just the end value and duration are handed over. Changes to the easing or loop settings
        // wait until a new tween is made below.
        activeTween.ChangeEndValue(target, Duration);
        return;
    }
    Trace("Playing new tween.");
    activeTween = Tweens::To(this, &ValueAnimation::CurrentValue, &ValueAnimation::SetCurrentValue, target, Duration)
                      .SetLoops(loopCount, loopType)
                      .SetEase(EasingType);
}

template <class T>
void ValueAnimation<T>::SetBoxedTargetValue(const Value& target) {
    // An absent value has no type to ask about, so it must be tested first. The current target
    // stays as it was in either case.
    if (target.IsAbsent() || !ValueConversion::IsConvertible(*target.GetType())) {
        Logger::Warning(
            Format("Value (type:{0}) is not a boxed {1}", ValueConversion::TypeNameOf(target), TypeOf<T>().Name()),
            this);
        return Logger::Warning("Boxed Info: UnderlyingSystemType" + ValueConversion::TypeNameOf(target), this);
    }
    // Texts are parsed as T, so "12" becomes 12, while a text that is no number throws instead of
    // animating to a made-up target.
    if (const auto* text = std::get_if<std::string>(&target.Held())) {
        const std::optional<T> number = Strings::ParseNumber<T>(*text);
        if (!number) throw FormatException(Format("'{0}' is not a number.", *text));
        SetTargetValue(*number);
    } else if constexpr (std::same_as<T, int>) {
        SetTargetValue(ValueConversion::ToInt(target));
    } else {
        SetTargetValue(ValueConversion::ToFloat(target));
    }
}

template <class T>
void ValueAnimation<T>::SkipAnimation() {
    Trace("Skip Animation");
    activeTween.Complete();
}

template <class T>
void ValueAnimation<T>::Trace(std::string_view line) const {
    if (DebugEnabled) Logger::Info(line, this);
}

// The template bodies live in this source file and the header declares these two instances extern.
// Another number type needs a line in both places, or it will not link.
template class ValueAnimation<float>;
template class ValueAnimation<int>;

}  // namespace Praxim
