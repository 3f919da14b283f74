#pragma once

#include <variant>

#include "engine/tween/Tween.h"

namespace Praxim {

// clang-format off
enum class Easing {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

using Looping = LoopType;

enum class MaterialEasing { Standard, Deceleration, Acceleration, Sharp };

namespace TweenEnumConverter {

/// Throws `ArgumentOutOfRangeException` for a number that is no `Easing`.
Ease AsTweenEase(Easing easing);
/// Throws `ArgumentOutOfRangeException` for a number that is no `Looping`.
LoopType AsTweenLoopType(Looping loopType);

}  // namespace TweenEnumConverter

namespace MaterialTweenEnumConverter {

/// Throws `ArgumentOutOfRangeException` for a number that is no `MaterialEasing`.
EaseFunction AsEaseFunction(MaterialEasing easing);

}  // namespace MaterialTweenEnumConverter

namespace MaterialDesignEasings {

/// The height at `x` of the cubic Bezier curve from (0, 0) to (1, 1) with these control points.
float GetBezierEasingValue(Vector2 p1, Vector2 p2, float x);

}  // namespace MaterialDesignEasings

using AnyEasing = std::variant<Easing, MaterialEasing>;

/// Sets an ease of either vocabulary, and returns the tween.
Tween WithEasing(const Tween& tween, AnyEasing easing);

}  // namespace Praxim
