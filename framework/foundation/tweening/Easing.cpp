/*
 * Maps the two easing vocabularies to what the tween engine takes. A plain `Easing` becomes the
 * engine's own enum by a shift, while a `MaterialEasing` becomes a function that solves a Bezier
 * curve at each call. `WithEasing` picks the path by what the variant holds.
 */
#include "framework/foundation/tweening/Easing.h"

#include <fmt/format.h>

namespace Praxim {
namespace {

/// One coordinate of a Bezier curve from 0 to 1, as a polynomial.
struct BezierAxis {
    // The three coefficients add up to 1, so `At(0)` is 0 and `At(1)` is 1 whatever the control
    // points.
    BezierAxis(float first, float second) : a(1 - 3 * second + 3 * first), b(3 * second - 6 * first), c(3 * first) {}

    float At(float t) const { return ((a * t + b) * t + c) * t; }
    float SlopeAt(float t) const { return 3 * a * t * t + 2 * b * t + c; }

    float a, b, c;
};

EaseFunction BezierEase(float p1X, float p2X) {
    return Detached([p1X, p2X](float time, float duration, float, float) {
        // A tween without a duration counts as finished, which also avoids a division by zero.
        return MaterialDesignEasings::GetBezierEasingValue({p1X, 0}, {p2X, 1}, duration > 0 ? time / duration : 1);
    });
}

}  // namespace

Ease TweenEnumConverter::AsTweenEase(Easing easing) {
    constexpr int offset = static_cast<int>(Ease::Linear);
    // Compares the last entries only, so two entries swapped in the middle of one enum would still
    // compile.
    static_assert(static_cast<int>(Easing::InOutFlash) + offset == static_cast<int>(Ease::InOutFlash));
    if (easing < Easing::Linear || easing > Easing::InOutFlash) throw ArgumentOutOfRangeException("easing");
    return static_cast<Ease>(static_cast<int>(easing) + offset);
}

LoopType TweenEnumConverter::AsTweenLoopType(Looping loopType) {
    switch (loopType) {
        case LoopType::Restart:
        case LoopType::Yoyo:
        case LoopType::Incremental: return loopType;
    }
    throw ArgumentOutOfRangeException(fmt::format("loopType {}", static_cast<int>(loopType)));
}

EaseFunction MaterialTweenEnumConverter::AsEaseFunction(MaterialEasing easing) {
    switch (easing) {
        case MaterialEasing::Standard: return BezierEase(0.4f, 0.2f);
        case MaterialEasing::Deceleration: return BezierEase(0, 0.2f);
        case MaterialEasing::Acceleration: return BezierEase(0.4f, 1);
        case MaterialEasing::Sharp: return BezierEase(0.4f, 0.6f);
    }
    throw ArgumentOutOfRangeException("easing");
}

// Finds the `t` at which the curve's horizontal coordinate is `x`, then reads the height there.
// Both control points need an x from 0 to 1, or several `t` could fit.
float MaterialDesignEasings::GetBezierEasingValue(Vector2 p1, Vector2 p2, float x) {
    if (x <= 0 || x >= 1) return Clamp01(x);

    // Newton's method, kept within the part of the curve that is known to hold the answer: where the curve starts
    // or ends flat, a free step would leave it and make the motion jump.
    const BezierAxis horizontal(p1.x, p2.x);
    float t = x, low = 0, high = 1;
    for (int step = 0; step < 16; ++step) {
        const float error = horizontal.At(t) - x;
        if (std::abs(error) < 1e-6f) break;
        (error < 0 ? low : high) = t;
        // For `Standard` at x = 0.5, `At(0.5)` is 0.35 and the slope 0.6, so the next `t` is 0.5 +
        // 0.15 / 0.6 = 0.75.
        const float next = t - error / horizontal.SlopeAt(t);
        t = next > low && next < high ? next : (low + high) / 2;
    }
    return BezierAxis(p1.y, p2.y).At(t);
}

Tween WithEasing(const Tween& tween, AnyEasing easing) {
    if (const auto* plain = std::get_if<Easing>(&easing)) return tween.SetEase(TweenEnumConverter::AsTweenEase(*plain));
    return tween.SetEase(MaterialTweenEnumConverter::AsEaseFunction(std::get<MaterialEasing>(easing)));
}

}  // namespace Praxim
