#pragma once

#include "framework/foundation/rectangles/RectTransformData.h"
#include "framework/foundation/tweening/Easing.h"

namespace Praxim {

/// Animates its rectangle once, but for the scale, and then removes itself. Destroying it ends the animation where
/// it is, without the callback. The rectangle's parent is a rectangle.
class OneShotRectTransformTween final : public Component {
public:
    void StartTween(const RectTransformData& target, float duration, AnyEasing easing, Action onComplete = nullptr,
                    bool noResize = false);
    void StartTween(const RectTransform& target, float duration, AnyEasing easing, Action onComplete = nullptr,
                    bool noResize = false);
    /// When it grows the height leads, and otherwise the width.
    void StartAsymmetricTween(const RectTransformData& target, float duration, MaterialEasing easing,
                              Action onComplete = nullptr);
    void StartAsymmetricTween(const RectTransform& target, float duration, MaterialEasing easing,
                              Action onComplete = nullptr);
    /// Only the size delta, to that of the target.
    void StartResizeTween(const RectTransform& target, float duration, AnyEasing easing, Action onComplete = nullptr);

    /// None when the parent is not a rectangle.
    RectTransform* ParentRectTransform() const;

private:
    Sequence NewSequence(Action onComplete);
    /// Of everything but the size.
    Sequence StartMoving(const RectTransformData& target, float duration, AnyEasing easing, Action onComplete);
    Tween MovePosition(float duration);
    /// The edges lie at the position less the pivot's share of the size. When pivot and size both change, that
    /// product would bend their way into a parabola, which the position makes up for, in parts of the parent's size.
    void CalculateCoefficients();
    /// a·x·(b − x).
    static float Polynomial(float x, float a, float b);

    float xDeltaPolynomialCoefficient = 1;
    float yDeltaPolynomialCoefficient = 1;
    RectTransformData startRectData;
    /// The target, but for the size when the size stays.
    RectTransformData endRectData;
};

}  // namespace Praxim
