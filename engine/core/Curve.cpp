/*
 * Reads curves from text and evaluates them as cubic pieces between neighbouring keys. `Evaluate`
 * relies on `Keys` being in the order of their times, which `Parse` enforces and `Linear` and
 * `EaseInOut` leave to the caller.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/Strings.h"

namespace Praxim {

Curve Curve::Parse(std::string_view text) {
    if (const auto constant = Strings::ParseNumber<float>(text)) return {{{0, *constant}}};
    constexpr std::string_view Smooth = "smooth ";
    const bool smooth = text.starts_with(Smooth);
    Curve curve;
    for (const std::string_view item : Strings::Words(text.substr(smooth ? Smooth.size() : 0), ",")) {
        std::vector<float> numbers;
        for (const auto word : Strings::Words(item)) numbers.push_back(Strings::ParseNumber<float>(word).value_or(NAN));
        // Words that are no numbers arrive here as NaN. Equal times pass, and make a jump.
        if (numbers.size() < 2 || numbers.size() > 4 ||
            std::ranges::any_of(numbers, [](float n) { return std::isnan(n); }) ||
            (!curve.Keys.empty() && numbers[0] < curve.EndTime())) {
            throw FormatException("'" + std::string(item) +
                                  "' is not a time, a value and slopes, in the order of the times");
        }
        if (smooth && numbers.size() == 2) numbers.push_back(0);
        // One slope serves both sides: "1 2 3" arrives and leaves at 3.
        curve.Keys.push_back(numbers.size() == 2 ? Key{numbers[0], numbers[1]}
                                                 : Key{numbers[0], numbers[1], numbers[2], numbers.back()});
    }
    return curve;
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue}, {endTime, endValue}}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue, 0, 0}, {endTime, endValue, 0, 0}}};
}

float Curve::Evaluate(float time) const {
    if (Keys.empty()) return 0;
    // Looks for a strictly later key, so of several keys at one time the last counts, and `span`
    // below is above zero.
    const auto to = std::ranges::find_if(Keys, [&](const Key& key) { return key.Time > time; });
    if (to == Keys.begin()) return to->Value;
    const Key& from = to[-1];
    if (to == Keys.end()) return from.Value;

    const float span = to->Time - from.Time, rise = to->Value - from.Value;
    const float leaving = from.OutSlope ? *from.OutSlope * span : rise;
    const float arriving = to->InSlope ? *to->InSlope * span : rise;
    if (std::isinf(leaving) || std::isinf(arriving)) return from.Value;
    const float t = (time - from.Time) / span;
    // A cubic Hermite curve in Horner form. When `leaving` and `arriving` both equal `rise`, the
    // higher terms vanish and a straight line is left; with level ends and a rise of 10, t = 0.25
    // adds 1.5625.
    return from.Value + t * (leaving + t * (3 * rise - 2 * leaving - arriving + t * (leaving + arriving - 2 * rise)));
}

}  // namespace Praxim
