#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace Praxim::Rects {

inline Rect Grown(const Rect& rect, const Insets& by) {
    return {rect.x - by.left, rect.y - by.bottom, rect.width + by.Horizontal(), rect.height + by.Vertical()};
}

inline Rect Grown(const Rect& rect, float by) {
    return Grown(rect, {by, by, by, by});
}

inline Rect Shrunk(const Rect& rect, const Insets& by) {
    return Grown(rect, {-by.top, -by.right, -by.bottom, -by.left});
}

/// The smallest rectangle around both. One that is empty or not finite does not count.
inline Rect Enclosing(const Rect& a, const Rect& b) {
    const auto counts = [](const Rect& rect) {
        return !rect.IsEmpty() && std::isfinite(rect.x + rect.y + rect.width + rect.height);
    };
    if (!counts(a)) return counts(b) ? b : Rect();
    return counts(b) ? Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max())) : a;
}

}  // namespace Praxim::Rects
