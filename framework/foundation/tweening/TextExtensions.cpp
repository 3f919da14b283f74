/*
 * Counts a label up or down by writing whole numbers into its text.
 */
#include "framework/foundation/tweening/TextExtensions.h"

#include <string>

#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/text/TextGraphic.h"

namespace Praxim {

Tween TextExtensions::CountToValue(TextGraphic& target, int endValue, float duration, std::optional<int> initialValue) {
    const int start = initialValue.value_or(Strings::ParseNumber<int>(target.GetText()).value_or(0));
    const auto show = [&target](int number) { target.SetText(std::to_string(number)); };
    // Puts the start number on the label at once, before the tween has made a step.
    show(start);
    return Tweens::FromTo(&target, show, start, endValue, duration).SetTarget(target);
}

}  // namespace Praxim
