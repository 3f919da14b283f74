#pragma once

#include <optional>

#include "engine/tween/Tween.h"

namespace Praxim {

class TextGraphic;

namespace TextExtensions {

/// Makes a label count to a number: from the initial value, or else from the number that it shows, or else from 0.
Tween CountToValue(TextGraphic& target, int endValue, float duration, std::optional<int> initialValue = {});

}  // namespace TextExtensions
}  // namespace Praxim
