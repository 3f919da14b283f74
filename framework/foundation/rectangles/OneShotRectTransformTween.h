#pragma once

#include "framework/foundation/rectangles/RectTransformData.h"
#include "framework/foundation/tweening/Easing.h"

namespace Praxim {

/// Animates its rectangle once, but for the scale, and then removes itself. Destroying it ends the animation where
/// it is, without the callback.
class OneShotRectTransformTween final : public Component {
public:
    void StartTween(const RectTransformData& target, float duration, AnyEasing easing, Action onComplete = nullptr,
                    bool noResize = false);
    /// When it grows the height leads, and otherwise the width.
    void StartAsymmetricTween(const RectTransformData& target, float duration, MaterialEasing easing,
                              Action onComplete = nullptr);
    /// Only the size delta, to that of the target.
    void StartResizeTween(const RectTransform& target, float duration, AnyEasing easing, Action onComplete = nullptr);

private:
    Sequence NewSequence(Action onComplete);
    /// Of everything but the size.
    Sequence StartMoving(const RectTransformData& target, float duration, AnyEasing easing, Action onComplete);
    Tween MovePosition(const RectTransformData& target, float duration);
};

}  // namespace Praxim
