#pragma once

#include "engine/core/Delegate.h"

namespace Praxim {

/// How a motion speeds up and slows down. `Unset` behaves as `OutQuad`.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr float DefaultEaseAmplitude = 1.70158f;

/// A custom ease: how far the motion has come at a time.
using EaseFunction = Delegate<float(float time, float duration, float amplitude, float period)>;

/// How far a motion has come at a fraction of its time.
///
/// The amplitude is the overshoot of the back eases, the swing of the elastic ones, and the number of legs of the flash
/// ones, an even number of which ends at the start. The period is the length of an elastic swing as a fraction of the
/// time (0 for the usual one); for a flash it runs from -1, gaining strength, to 1, dying away.
float Evaluate(Ease ease, float fraction, float amplitude = DefaultEaseAmplitude, float period = 0);

}  // namespace Praxim
