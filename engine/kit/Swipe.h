#pragma once

#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/events/PointerData.h"

/// What the kit's sliding parts share. Their position counts in widths, and rises as the finger moves left.
namespace Praxim::Swipe {

/// A movement on the screen as a change of position.
inline float InWidths(const RectTransform& rect, Vector2 pixels) {
    return rect.Size().x > 0 ? -rect.InverseTransformVector({pixels, 0}).x / rect.Size().x : 0;
}

/// The whole position to come to rest at: the nearest, or after a flick the next one that way.
inline int Destination(const RectTransform& rect, float position, const PointerData& release) {
    constexpr float FlickSpeed = 0.6f;
    const float speed = InWidths(rect, release.Velocity);
    return RoundToInt(speed > FlickSpeed ? std::ceil(position) : speed < -FlickSpeed ? std::floor(position) : position);
}

template <class Owner>
Tween Settle(Owner* owner, void (Owner::*setter)(float), float from, float to) {
    return Tweens::FromTo(owner, setter, from, to, 0.3f).SetEase(Ease::OutCubic).SetUnscaledTime();
}

}  // namespace Praxim::Swipe
