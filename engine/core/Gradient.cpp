/*
 * Reads gradients from text and samples them. Parse and Between fill two lists of keys, one for
 * colour and one for alpha, and Evaluate blends the lists apart and joins the results. Blend
 * counts on times that do not fall, which Parse enforces.
 */
#include "engine/core/Gradient.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace Praxim {
namespace {

template <class Key>
auto Blend(const std::vector<Key>& keys, float time) {
    if (keys.empty()) return Key().Value;
    // The first key strictly after the time, so a time that two keys share makes a step: from
    // there on the later key counts.
    const auto to = std::ranges::find_if(keys, [&](const Key& key) { return key.Time > time; });
    if (to == keys.begin()) return to->Value;
    const Key& from = to[-1];
    return to == keys.end() ? from.Value : Lerp(from.Value, to->Value, InverseLerp(from.Time, to->Time, time));
}

}  // namespace

Gradient Gradient::Parse(std::string_view text) {
    if (const auto constant = Color::FromHtml(text)) return Between(*constant, *constant);
    Gradient gradient;
    for (const std::string_view item : Strings::Words(text, ",")) {
        const auto words = Strings::Words(item);
        const auto time = words.size() == 2 ? Strings::ParseNumber<float>(words[0]) : std::nullopt;
        const auto color = time ? Color::FromHtml(words[1]) : std::nullopt;
        // Written as a negated comparison so that a time that is not a number fails too. Equal
        // times pass.
        if (!color || !(*time >= (gradient.ColorKeys.empty() ? 0 : gradient.ColorKeys.back().Time))) {
            throw FormatException("'" + std::string(item) + "' is not a time and a colour, in the order of the times");
        }
        gradient.ColorKeys.push_back({color->WithAlpha(1), *time});
        gradient.AlphaKeys.push_back({color->a, *time});
    }
    return gradient;
}

Gradient Gradient::Between(Color start, Color end) {
    return {{{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}}};
}

Color Gradient::Evaluate(float time) const {
    return Blend(ColorKeys, time).WithAlpha(Clamp01(Blend(AlphaKeys, time)));
}

}  // namespace Praxim
