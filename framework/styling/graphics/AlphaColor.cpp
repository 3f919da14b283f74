/*
 * Merges a gradient's separate colour keys and alpha keys into one table of stops by whole
 * percent. Colour keys go in first, then the two ends, then the alpha keys, and last the stops
 * still without alpha take one from their neighbours. The order matters: an alpha key between
 * colour stops needs a stop on either side of it, which the ends at 0 and 100 provide.
 */
#include "framework/styling/graphics/AlphaColor.h"

#include <iterator>

namespace Praxim {
namespace {

// Cuts rather than rounds: times 0.251 and 0.259 both land on 25.
int PositionOf(float time) {
    return static_cast<int>(time * 100);
}

// Equal ends give 0 instead of a division by zero.
float Fraction(int position, int low, int high) {
    return high == low ? 0 : Clamp01(static_cast<float>(position - low) / static_cast<float>(high - low));
}

}  // namespace

std::map<int, std::shared_ptr<AlphaColor>> AlphaColor::CreateDictionaryFromGradient(
    const Gradient& gradient, std::optional<Praxim::Color> overrideColor) {
    std::map<int, std::shared_ptr<AlphaColor>> stops;
    const float firstAlpha = gradient.AlphaKeys.empty() ? 1 : gradient.AlphaKeys.front().Value;
    const float lastAlpha = gradient.AlphaKeys.empty() ? 1 : gradient.AlphaKeys.back().Value;
    for (const Gradient::ColorKey& key : gradient.ColorKeys) {
        // The first colour key at a position wins; a later one that lands on it is dropped.
        stops.try_emplace(PositionOf(key.Time), std::make_shared<AlphaColor>(AlphaColor{key.Value, std::nullopt}));
    }
    if (stops.empty()) stops.emplace(0, std::make_shared<AlphaColor>(AlphaColor{Color::White(), std::nullopt}));
    if (!stops.contains(0)) {
        // The right side is evaluated first, so `begin()` is still the earliest key and not the
        // new, empty entry at 0.
        stops[0] = stops.begin()->second;
        stops[0]->Alpha = firstAlpha;
    }
    if (!stops.contains(100)) {
        stops[100] = std::prev(stops.end())->second;
        stops[100]->Alpha = lastAlpha;
    }

    for (const Gradient::AlphaKey& key : gradient.AlphaKeys) {
        const int position = PositionOf(key.Time);
        if (!stops.contains(position)) {
            const auto above = stops.upper_bound(position);
            const auto below = std::prev(above);
            // An alpha key at 25 between colour stops at 0 and 100 gives t = 0.25: three quarters
            // of the lower colour and one quarter of the upper.
            const float t = Fraction(position, below->first, above->first);
            const Praxim::Color color = below->second->Color * (1 - t) + above->second->Color * t;
            stops[position] = std::make_shared<AlphaColor>(AlphaColor{color, std::nullopt});
        }
        // Unlike with colour keys, the last alpha key at a position wins.
        stops[position]->Alpha = key.Value;
    }

    for (auto& [position, stop] : stops) {
        if (stop->Alpha) continue;
        if (position <= 0 || position >= 100) {
            stop->Alpha = position <= 0 ? firstAlpha : lastAlpha;
            continue;
        }
        int low = 0, high = 100;
        float lowAlpha = firstAlpha, highAlpha = lastAlpha;
        for (const auto& [other, known] : stops) {
            if (!known->Alpha) continue;
            if (other < position && other >= low) std::tie(low, lowAlpha) = std::pair(other, *known->Alpha);
            if (other > position && other <= high) {
                std::tie(high, highAlpha) = std::pair(other, *known->Alpha);
                break;
            }
        }
        // With alpha 1 at 0 and 0 at 100, a stop at 25 gets 0.75. A next one at 50 then measures
        // from 25, t = 1/3, and gets 0.5, still on the same line.
        const float t = Fraction(position, low, high);
        stop->Alpha = lowAlpha * (1 - t) + highAlpha * t;
    }

    if (overrideColor) {
        for (auto& [position, stop] : stops) stop->Color = *overrideColor;
    }
    return stops;
}

}  // namespace Praxim
