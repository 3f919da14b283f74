#pragma once

#include "engine/tween/Tween.h"

namespace Praxim {

template <class T>
class TypeBuilder;

/// The settings of a tween, as a component or an asset stores them. Markup names them as they are named here.
struct TweenPreset {
    enum class DurationMode { Duration, Speed };

    static constexpr float AmplitudeDefault = DefaultEaseAmplitude;
    static constexpr float PeriodDefault = 0;

    static void Describe(TypeBuilder<TweenPreset>& type);

    /// The seconds that a change of that size takes.
    float CalculateDuration(float delta) const;
    /// Sets the ease and the delay, and returns the tween.
    Tween ApplyTo(const Tween& tween) const;

    /// Whether an ease takes the amplitude and the period even without `isUsingAdvancedSettings`.
    static bool ShouldUseAdvancedParametersFor(Ease ease) { return ease >= Ease::InElastic; }

    DurationMode durationMode = DurationMode::Duration;
    float duration = 0.5f;
    /// Units a second, in `Speed` mode.
    float valueSpeed = 25;
    Ease easing = Ease::Linear;
    bool isUsingAdvancedSettings = false;
    /// See `Evaluate` for what these two mean to each ease.
    float amplitude = AmplitudeDefault;
    float period = PeriodDefault;
    float delay = 0;
};

/// A preset in a file of its own, which several components can share.
class TweenPresetAsset {
public:
    static void Describe(TypeBuilder<TweenPresetAsset>& type);

    /// A copy, with `isUsingAdvancedSettings` off.
    operator TweenPreset() const;

private:
    TweenPreset presetData;
};

}  // namespace Praxim
