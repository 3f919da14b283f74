#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/core/Gradient.h"

namespace Praxim {

/// A colour stop whose alpha may not be known yet. The gradient graphics draw their bands from a table of them.
struct AlphaColor {
    /// Its own alpha is not used.
    Praxim::Color Color;
    std::optional<float> Alpha;

    /// The colour with the stop's alpha, 1 while that is unknown.
    Praxim::Color GetColor() const { return Color.WithAlpha(Alpha.value_or(1)); }

    /// The stops of a gradient at whole-percent positions from 0 to 100, both ends included, each with colour and
    /// alpha. Where a colour key and an alpha key do not meet, the missing half is interpolated. With an override,
    /// every stop takes its colour and keeps its alpha. Two positions can share one stop.
    static std::map<int, std::shared_ptr<AlphaColor>> CreateDictionaryFromGradient(
        const Gradient& gradient, std::optional<Praxim::Color> overrideColor = std::nullopt);
};

}  // namespace Praxim
