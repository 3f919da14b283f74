#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasGroup.h"

namespace Praxim {

/// The relative luminance of a colour, as contrast is measured for readable text.
inline double Luminance(Color color) {
    const auto channel = [](float value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.r) + 0.7152 * channel(color.g) + 0.0722 * channel(color.b);
}

/// From 1 (the same) to 21 (black on white); text needs 4.5.
inline double Contrast(Color one, Color other) {
    const double a = Luminance(one), b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

/// How opaque an object is drawn, through the canvas groups of its own and of its parents.
inline float ShownAlpha(const SceneObject& object) {
    float alpha = 1;
    if (const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>()) alpha *= group->Alpha();
    for (Ref<SceneObject> at = object.Parent(); at; at = at->Parent()) {
        if (const Ref<CanvasGroup> group = at->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
    }
    return alpha;
}

/// A colour drawn at that opacity over a background.
inline Color Over(Color background, Color color, float alpha) {
    return {background.r + (color.r - background.r) * alpha, background.g + (color.g - background.g) * alpha,
            background.b + (color.b - background.b) * alpha};
}

}  // namespace Praxim
