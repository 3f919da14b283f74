#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/tweening/TweenPreset.h"

namespace Praxim {

/// Glides the scroll view on its object to a vertical position, as its preset says.
class ScrollRectScrollTweener final : public Component {
public:
    static void Describe(TypeBuilder<ScrollRectScrollTweener>& type);

    /// 0 is the bottom and 1 the top.
    void ScrollToVertical(float normalizedVerticalPos);

private:
    TweenPreset tweenPreset;
    Tween tween;
};

}  // namespace Praxim
