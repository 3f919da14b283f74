#pragma once

#include <string>
#include <string_view>

#include "engine/reflection/Value.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/events/relays/EngineEvents.h"

namespace Praxim {

/// Holds a number, moves it towards a target, and raises every value on the way, as a text too if anyone listens.
/// Exists for `float` and `int`.
template <class T>
class ValueAnimation : public Component {
public:
    static void Describe(TypeBuilder<ValueAnimation>& type);

    T CurrentValue() const { return value; }
    void SetCurrentValue(T newValue);
    T InitialValue() const { return initialValue; }
    /// Also becomes the current value, unless that is on its way somewhere.
    void SetInitialValue(T newValue);

    /// One that is under way starts over, from where it began.
    void SetTargetValue(T target);
    /// The last target given.
    T TargetValue() const { return targetValue; }
    const Tween& ActiveTween() const { return activeTween; }
    LoopType GetLoopType() const { return loopType; }
    int LoopCount() const { return loopCount; }
    /// Converts flags, numbers and invariant texts, and warns of anything else. Throws `FormatException`.
    void SetBoxedTargetValue(const Value& target);
    /// Leaves the value where it is.
    void StopAnimation() { activeTween.Kill(); }
    void SkipAnimation();

    IEngineEventOf<T>& OnAnimate() { return onAnimate; }
    IEngineEventOf<std::string>& OnText() { return stringConverter; }

    float Duration = 0.5f;
    Ease EasingType = Ease::Linear;
    bool DebugEnabled = false;

private:
    void OnFirstFrame() override;
    void InvokeEvents();
    void Trace(std::string_view line) const;

    InterfacedEngineEventOf<T> onAnimate;
    /// Whether each value is raised as a text too.
    bool useStringConverter = false;
    EngineStringEvent stringConverter;
    /// Gets the value as argument 0.
    std::string formatString;
    LoopType loopType = LoopType::Restart;
    int loopCount = 0;
    T initialValue{};
    bool invokeOnStart = false;

    T value{};
    T targetValue{};
    Tween activeTween;
};

extern template class ValueAnimation<float>;
extern template class ValueAnimation<int>;

class FloatValueAnimation final : public ValueAnimation<float> {};
class IntValueAnimation final : public ValueAnimation<int> {};

}  // namespace Praxim
