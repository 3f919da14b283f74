#pragma once

#include "framework/foundation/rectangles/RectTransformData.h"
#include "framework/foundation/tweening/Easing.h"

/// Each of these adds a `OneShotRectTransformTween`. When it is instant, or the object is inactive, it writes the end
/// values instead, size included, and calls back before it returns; a snapshot's scale is then applied too.
namespace Praxim::RectTransformExtensions {

void TweenTo(RectTransform& rect, const RectTransformData& target, float duration, AnyEasing easing,
             Action onComplete = nullptr, bool noResize = false, bool instant = false);
void TweenTo(RectTransform& rect, const RectTransform& target, float duration, AnyEasing easing,
             Action onComplete = nullptr, bool noResize = false, bool instant = false);

void TweenToAsymmetric(RectTransform& rect, const RectTransformData& target, float duration, MaterialEasing easing,
                       Action onComplete = nullptr);
void TweenToAsymmetric(RectTransform& rect, const RectTransform& target, float duration, MaterialEasing easing,
                       Action onComplete = nullptr);

void TweenSizeToMatch(RectTransform& rect, const RectTransform& target, float duration, AnyEasing easing,
                      Action onComplete = nullptr, bool instant = false);

}  // namespace Praxim::RectTransformExtensions
