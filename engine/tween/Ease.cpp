#include "engine/tween/Ease.h"

#include <numbers>

#include "engine/core/Math.h"

namespace Praxim {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float BounceOut(float t) {
    const auto arc = [t](float top, float depth) {
        return 7.5625f * (t - top / 2.75f) * (t - top / 2.75f) + 1 - depth;
    };
    if (t < 1 / 2.75f) return arc(0, 1);
    if (t < 2 / 2.75f) return arc(1.5f, 1 / 4.0f);
    return t < 2.5f / 2.75f ? arc(2.25f, 1 / 16.0f) : arc(2.625f, 1 / 64.0f);
}

/// The first ease of a family of three; the other two are made by mirroring it.
float EaseIn(Ease family, float t, float amplitude, float period) {
    if (t <= 0) return 0;
    switch (family) {
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::InExpo: return std::exp2(10 * (t - 1));
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::InElastic: {
            const float swing = std::max(amplitude, 1.0f);
            const float turns = (1 - t) / (period > 0 ? period : 0.3f);
            return swing * std::exp2(10 * (t - 1)) * std::sin(2 * Pi * turns + std::asin(1 / swing));
        }
        case Ease::InBack: return t * t * ((amplitude + 1) * t - amplitude);
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        default: throw ArgumentOutOfRangeException("ease");
    }
}

/// The elastic ease out. With a swing above 1 it is not the ease in mirrored: both leave their end of the way at the
/// same phase, so that the way out sets off towards the end instead of first swinging back past the start.
float ElasticOut(float t, float amplitude, float period) {
    if (t >= 1) return 1;
    const float swing = std::max(amplitude, 1.0f);
    return 1 + swing * std::exp2(-10 * t) * std::sin(2 * Pi * t / (period > 0 ? period : 0.3f) - std::asin(1 / swing));
}

float Flash(Ease ease, float t, float amplitude, float period) {
    const float legs = std::max(std::floor(amplitude), 1.0f);
    const float there = 1 - std::abs(1 - Repeat(t * legs, 2));
    const Ease shape = ease == Ease::InFlash      ? Ease::InQuad
                       : ease == Ease::OutFlash   ? Ease::OutQuad
                       : ease == Ease::InOutFlash ? Ease::InOutQuad
                                                  : Ease::Linear;
    const float value = Evaluate(shape, there);
    return period > 0 ? Lerp(value, Repeat(legs, 2), period * t) : value * Lerp(1.0f, t, -period);
}

}  // namespace

float Evaluate(Ease ease, float fraction, float amplitude, float period) {
    const float t = Clamp01(fraction);
    if (ease >= Ease::Flash) return Flash(ease, t, amplitude, period);
    if (ease == Ease::Linear || t == 0 || t == 1) return t;
    if (ease == Ease::Unset) ease = Ease::OutQuad;

    const int variant = (static_cast<int>(ease) - static_cast<int>(Ease::InSine)) % 3;
    const auto family = static_cast<Ease>(static_cast<int>(ease) - variant);
    // Each half has only half the way to go, so that these two would look tamer than their siblings.
    if (ease == Ease::InOutBack) amplitude *= 1.525f;
    if (ease == Ease::InOutElastic) period = period > 0 ? period : 0.45f;

    const auto in = [&](float at) { return EaseIn(family, at, amplitude, period); };
    const auto out = [&](float at) {
        return family == Ease::InElastic ? ElasticOut(at, amplitude, period) : 1 - in(1 - at);
    };
    if (variant == 0) return in(t);
    if (variant == 1) return out(t);
    return t < 0.5f ? in(2 * t) / 2 : (1 + out(2 * t - 1)) / 2;
}

}  // namespace Praxim
