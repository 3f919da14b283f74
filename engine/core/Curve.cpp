#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace Praxim {

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue}, {endTime, endValue}}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue, 0, 0}, {endTime, endValue, 0, 0}}};
}

float Curve::Evaluate(float time) const {
    if (Keys.empty()) return 0;
    const auto to = std::ranges::find_if(Keys, [&](const Key& key) { return key.Time > time; });
    if (to == Keys.begin()) return to->Value;
    const Key& from = to[-1];
    if (to == Keys.end()) return from.Value;

    const float span = to->Time - from.Time, rise = to->Value - from.Value;
    const float leaving = from.OutSlope ? *from.OutSlope * span : rise;
    const float arriving = to->InSlope ? *to->InSlope * span : rise;
    if (std::isinf(leaving) || std::isinf(arriving)) return from.Value;
    const float t = (time - from.Time) / span;
    return from.Value + t * (leaving + t * (3 * rise - 2 * leaving - arriving + t * (leaving + arriving - 2 * rise)));
}

}  // namespace Praxim
