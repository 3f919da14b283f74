#pragma once

#include "engine/tween/Tweens.h"

namespace Praxim {

class CanvasGroup;
class Graphic;

/// Tweens of a graphic or a canvas group, which is their owner and their target.
namespace Tweens {

Tween Recolor(Graphic& graphic, Color color, float duration);
/// Leaves red, green and blue to whatever else changes them.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);

}  // namespace Tweens
}  // namespace Praxim
