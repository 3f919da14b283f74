/*
 * Builds each tween from a getter and a setter of the object it animates, which is also set as its
 * target.
 */
#include "engine/tween/GraphicTweens.h"

#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"

namespace Praxim::Tweens {

Tween Recolor(Graphic& graphic, Color color, float duration) {
    return To(&graphic, &Graphic::GetColor, &Graphic::SetColor, color, duration).SetTarget(graphic);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    const auto read = [&graphic] { return graphic.GetColor().a; };
    // Reads the colour afresh at each write, so a change to its other channels during the fade is
    // kept.
    const auto write = [&graphic](float value) { graphic.SetColor(graphic.GetColor().WithAlpha(value)); };
    return To(&graphic, read, write, alpha, duration).SetTarget(graphic);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return To(&group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration).SetTarget(group);
}

}  // namespace Praxim::Tweens
